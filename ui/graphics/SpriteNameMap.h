#pragma once
// Name-to-sprite maps of the sprite tables, looked up by string view without making a string.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Debug.h"
#include "engine/render/Sprite.h"

struct SpriteNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

using SpriteNameMap = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>, SpriteNameHash, std::equal_to<>>;

// The engine-log text of a name met again while a table's map is built.
inline constexpr std::string_view kDuplicateSpriteName = "SpritePrefab中有重复的Name";

// The map of a table's entries (each with `Name` and `Sp`) by name: the first of duplicate names
// is kept, and each later one is written to the engine's error log.
template <class Entries>
SpriteNameMap BuildSpriteNameMap(const Entries& entries) {
  SpriteNameMap map;
  map.reserve(entries.size());
  for (const auto& entry : entries) {
    if (map.contains(entry.Name)) {
      engine::Debug::LogError(std::string(kDuplicateSpriteName) + entry.Name);
      continue;
    }
    map.emplace(entry.Name, entry.Sp);
  }
  return map;
}
