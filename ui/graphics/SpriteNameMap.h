#pragma once
// Name-to-sprite maps of the sprite tables, looked up by string view without making a string.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SpriteNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

using SpriteNameMap = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>, SpriteNameHash, std::equal_to<>>;

// The engine-log text of a name met again while a table's map is built.
inline constexpr std::string_view kDuplicateSpriteName = "SpritePrefab中有重复的Name";
