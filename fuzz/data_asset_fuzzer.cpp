// libFuzzer target for the data asset files a package holds and the sprite sheets their sprites
// are cut from, read by the engine's loaders inside one player. The first byte picks the file
// the rest becomes; an asset either loads whole or is refused, and a loaded table answers every
// lookup of its keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/DataAsset.h"
#include "fuzz/support/FuzzPlayer.h"
#include "ui/graphics/MSpriteAtlas.h"
#include "ui/graphics/NumSpriteAtlas.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "data asset fuzz check failed: %s\n", what);
  std::abort();
}

// A player on the manual clock over a package holding one 16 x 16 texture, "Textures/Cells".
struct Host {
  fuzz_support::FuzzPlayer game{
      "asset_fuzz", 16, [](const fs::path& package) {
        fs::create_directories(package / "Resources" / "Textures");
        engine::Texture2D texture(16, 16);
        texture.SetPixels32(std::vector<engine::Color32>(16 * 16, engine::Color32(255, 255, 255, 255)));
        texture.Apply();
        const auto png = texture.EncodeToPNG();
        std::ofstream(package / "Resources" / "Textures" / "Cells.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      }};
  fs::path resources() const { return game.package() / "Resources"; }
};

void Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Host host;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> text(data + 1, size - 1);
  if (data[0] % 2 == 1) {
    Write(host.resources() / "Textures" / "Cells.sprites.json", text);
    auto sprite = engine::RenderAssets::LoadSprite("Textures/Cells#a");
    if (sprite && (sprite->rect().xMax() > 16 || sprite->rect().yMax() > 16)) Broken("a sprite outside its texture");
    return 0;
  }
  Write(host.resources() / "Fuzz.asset.json", text);
  auto asset = engine::LoadDataAsset("Fuzz");
  if (auto* numbers = dynamic_cast<NumSpriteAtlas*>(asset.get())) {
    for (const auto& entry : numbers->SpriteList) {
      std::shared_ptr<engine::Sprite> sprite;
      if (!numbers->TryGetSprite(entry.Name, sprite, false)) Broken("a listed character is missing");
    }
  } else if (auto* named = dynamic_cast<MSpriteAtlas*>(asset.get())) {
    for (const auto& entry : named->SpriteList) {
      std::shared_ptr<engine::Sprite> sprite;
      if (!named->TryGetSprite(entry.Name, sprite, false)) Broken("a listed name is missing");
    }
    (void)named->GetMainSprite();
  }
  return 0;
}
