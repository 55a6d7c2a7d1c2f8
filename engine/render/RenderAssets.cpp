/*
 * Turns resource paths into shared textures, sprites and fonts. A texture or font load looks in
 * the current player's cache, then reads the file through Resources, decodes it and records the
 * result; a sprite is built anew over the cached texture. Failures are logged, answered with a
 * fallback and not cached, so the next request tries again.
 */
#include "engine/render/RenderAssets.h"

#include <map>
#include <span>

#include "engine/app/Resources.h"
#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {
// Textures and fonts by resource path, per player: players on different packages see their own
// files, and each keeps its own glyph atlases.
struct TextureCache {
  explicit TextureCache(Player&) {}
  // Weak entries let an asset die with its last user; the expired entry stays until the same path
  // loads again and overwrites it. std::less<> lets find take a string_view without building a
  // string.
  std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> byPath;
};
struct FontCache {
  explicit FontCache(Player&) {}
  std::map<std::string, std::weak_ptr<Font>, std::less<>> byPath;
};
}  // namespace

std::shared_ptr<Texture2D> RenderAssets::LoadTexture(std::string_view path) {
  Player* player = Player::Current();
  // Without a player nothing is cached, so each call loads a fresh copy.
  TextureCache* cache = player ? &player->Service<TextureCache>() : nullptr;
  if (cache)
    if (auto it = cache->byPath.find(path); it != cache->byPath.end())
      if (auto t = it->second.lock()) return t;
  auto asset = Resources::LoadText(path);
  auto texture = std::make_shared<Texture2D>(2, 2);
  // The conditional yields a temporary string that this reference keeps alive to the end of the
  // function, so the span below stays valid.
  const std::string& bytes = asset ? asset->bytes() : std::string();
  if (!asset || !texture->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
    Debug::LogError("RenderAssets: cannot load texture '" + std::string(path) +
                    "'; drawing the missing-texture checker");
    return Texture2D::missingTexture();
  }
  texture->SetName(std::string(path));
  if (cache) cache->byPath[std::string(path)] = texture;
  return texture;
}

std::shared_ptr<Sprite> RenderAssets::LoadSprite(std::string_view path) {
  auto texture = LoadTexture(path);
  auto sprite = Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0.5f, 0.5f});
  // After a failed texture load the sprite covers the checker yet still carries the requested
  // path, so AssetTraits::PathOf keeps reporting that path.
  if (sprite) sprite->SetName(std::string(path));
  return sprite;
}

std::shared_ptr<Font> RenderAssets::LoadFont(std::string_view path) {
  if (path.empty() || path == "default" || path == Font::kDefaultFontPath) return Font::defaultFont();
  const std::string name(path);
  if (!Resources::IsSafePath(path)) {
    Debug::LogError("RenderAssets: font path '" + name +
                    "' refused: resource paths are relative, without '..' or '\\'; using the default font");
    return Font::defaultFont();
  }
  Player* player = Player::Current();
  FontCache* cache = player ? &player->Service<FontCache>() : nullptr;
  if (cache)
    if (auto it = cache->byPath.find(path); it != cache->byPath.end())
      if (auto f = it->second.lock()) return f;
  auto asset = Resources::LoadText(path);
  auto font = asset ? Font::CreateFromMemory(name, asset->bytes()) : nullptr;
  if (!font) {
    Debug::LogError("RenderAssets: font '" + name + "' not loaded; using the default font");
    return Font::defaultFont();
  }
  if (cache) cache->byPath[name] = font;
  return font;
}

}  // namespace engine
