#pragma once
// The package's catalog: one record per asset, with the location it is loaded by, its file,
// its kind and its tags.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetInfo {
  std::string Address;    // the location loads name
  std::string AssetPath;  // the file, relative to the package's "Bundles" folder
  std::string AssetType;  // "TextAsset", "Texture2D" or "Prefab"
  std::vector<std::string> AssetTags;

  bool HasTag(std::string_view tag) const;
};

}  // namespace engine
