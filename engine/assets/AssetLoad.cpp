/*
 * Carries out one asset load: reads the file, builds the object that the catalog's AssetType
 * names, and records the outcome in the AssetLoad that handles share. Run leaves the Processing
 * state once, for Succeed at its end or through Fail at the first problem. The asset and its
 * type_info are set together, since a handle casts the untyped pointer only after comparing that
 * type.
 */
#include "engine/assets/AssetLoad.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Resources.h"
#include "engine/base/FileRead.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/Prefab.h"

namespace engine {
namespace fs = std::filesystem;

bool AssetInfo::HasTag(std::string_view tag) const {
  for (const auto& t : AssetTags)
    if (t == tag) return true;
  return false;
}

void AssetLoad::Fail(std::string error) {
  status = EOperationStatus::Failed;
  // Progress reaches 1 on failure as well, because the load is over.
  progress = 1;
  lastError = std::move(error);
}

void AssetLoad::Run() {
  if (released || status != EOperationStatus::Processing) return;
  if (file.empty()) return Fail("asset '" + info.Address + "' has no valid file path: '" + info.AssetPath + "'");
  // A folder (or anything else that is not a regular file) is no asset.
  FileRead read = ReadWholeFile(file);
  if (read.status == FileReadStatus::Missing || read.status == FileReadStatus::NotRegular)
    return Fail("asset '" + info.Address + "' not found: " + info.AssetPath);
  if (!read) return Fail("asset '" + info.Address + "' could not be read: " + info.AssetPath);
  std::string bytes = std::move(read.bytes);

  // Assets are named by their file name without extensions, as editors name them.
  std::string name = fs::path(info.AssetPath).filename().string();
  // "hero.skin.png" becomes "hero". A name that starts with a dot, such as ".config", stays whole.
  if (auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);

  if (info.AssetType == "TextAsset") {
    asset = std::make_shared<TextAsset>(name, std::move(bytes), info.AssetPath);
    assetType = &typeid(TextAsset);
  } else if (info.AssetType == "Texture2D") {
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
      return Fail("asset '" + info.Address + "' is not a readable image: " + info.AssetPath);
    texture->SetName(name);
    asset = std::move(texture);
    assetType = &typeid(Texture2D);
  } else if (info.AssetType == "Prefab") {
    // With the false argument a syntax error gives a discarded value, not an exception. Valid JSON
    // such as [1] is refused too, as the top level must be an object.
    nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object())
      return Fail("asset '" + info.Address + "' is not a prefab document: " + info.AssetPath);
    asset = std::make_shared<Prefab>(info.AssetPath, std::move(document));
    assetType = &typeid(Prefab);
  } else {
    return Fail("asset '" + info.Address + "' has an unknown type: '" + info.AssetType + "'");
  }
  assetName = std::move(name);
  status = EOperationStatus::Succeed;
  progress = 1;
}

}  // namespace engine
