#pragma once
// One asynchronous load of a package asset: its record, state and, once done, the asset.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetInfo.h"

namespace engine {

struct AssetLoad {
  AssetInfo info;
  std::string file;  // the asset file's full path; empty when the record named no valid file
  std::uint32_t priority = 0;
  std::uint64_t order = 0;  // request order among equal priorities
  EOperationStatus status = EOperationStatus::Processing;
  float progress = 0;
  std::string lastError;
  bool released = false;

  std::shared_ptr<void> asset;
  const std::type_info* assetType = nullptr;
  std::string assetName;

  // Reads and decodes the file; ends Succeed with the asset or Failed with lastError.
  void Run();
  void Fail(std::string error);
};

}  // namespace engine
