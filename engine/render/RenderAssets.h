#pragma once
// Render assets by resource path, for code and for editor-set asset fields. A texture that
// cannot be loaded logs an error and gives the visible missing-texture checker instead.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class RenderAssets {
 public:
  // Resources/<path>.png or .jpg; cached by path while in use.
  static std::shared_ptr<Texture2D> LoadTexture(std::string_view path);
  // The whole texture as one sprite (pivot at the centre, 100 pixels per unit).
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // "" or "default" for the player's default font, else Resources/<path>.* (a font file, path
  // without extension, checked as every resource path is); cached per player by path while in
  // use. A path that is refused or does not load logs an error and gives the default font.
  static std::shared_ptr<Font> LoadFont(std::string_view path);
};

template <>
struct AssetTraits<Texture> {
  static constexpr const char* kind = "Texture";
  static std::string PathOf(const Texture& t) { return t.name(); }
  static std::shared_ptr<Texture> Load(std::string_view path) { return RenderAssets::LoadTexture(path); }
};
template <>
struct AssetTraits<Texture2D> {
  static constexpr const char* kind = "Texture2D";
  static std::string PathOf(const Texture2D& t) { return t.name(); }
  static std::shared_ptr<Texture2D> Load(std::string_view path) { return RenderAssets::LoadTexture(path); }
};
template <>
struct AssetTraits<Sprite> {
  static constexpr const char* kind = "Sprite";
  static std::string PathOf(const Sprite& s) { return s.name(); }
  static std::shared_ptr<Sprite> Load(std::string_view path) { return RenderAssets::LoadSprite(path); }
};
template <>
struct AssetTraits<Font> {
  static constexpr const char* kind = "Font";
  static std::string PathOf(const Font& f) { return f.path(); }
  static std::shared_ptr<Font> Load(std::string_view path) { return RenderAssets::LoadFont(path); }
};

}  // namespace engine
