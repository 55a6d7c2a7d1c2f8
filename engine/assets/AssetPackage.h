#pragma once
// The asset package: a catalog of asset records (the package's "Bundles/catalog.json"),
// asynchronous loads by location stepped one per frame in priority order, and the runner of
// the package's own operations. One per player.
//   {"assets": [{"location": "notice", "path": "Texts/notice.txt", "type": "TextAsset", "tags": ["ui"]}]}
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetInfo.h"
#include "engine/assets/GameAsyncOperation.h"

namespace engine {

class Player;
struct AssetLoad;

class AssetPackage {
 public:
  explicit AssetPackage(Player& player);
  ~AssetPackage();
  AssetPackage(const AssetPackage&) = delete;
  AssetPackage& operator=(const AssetPackage&) = delete;

  // The running player's package; throws std::logic_error without a running player.
  static AssetPackage& Current();

  // The records carrying `tag`, in catalog order.
  std::vector<AssetInfo> GetAssetInfos(std::string_view tag) const;
  const std::vector<AssetInfo>& AllAssetInfos() const { return catalog_; }

  // Starts a load; it runs in a later frame, higher priorities first. An unknown location
  // gives a handle that has already failed.
  AssetHandle LoadAssetAsync(const AssetInfo& info, std::uint32_t priority = 0);
  AssetHandle LoadAssetAsync(std::string_view location, std::uint32_t priority = 0);
  std::size_t pendingLoadCount() const { return pending_.size(); }

  GameOperationRunner& runner() { return runner_; }
  static void StartOperation(const std::shared_ptr<GameAsyncOperation>& operation) {
    Current().runner().StartOperation(operation);
  }

  // One frame's work: the next waiting load, then one update of each package operation.
  void Step();

 private:
  void ReadCatalog();
  AssetHandle StartLoad(AssetInfo info, std::string file, std::uint32_t priority);

  Player& player_;
  int hookId_ = 0;
  std::string bundlesDir_;
  std::vector<AssetInfo> catalog_;
  std::vector<std::shared_ptr<AssetLoad>> pending_;
  std::uint64_t nextOrder_ = 0;
  GameOperationRunner runner_;
};

}  // namespace engine
