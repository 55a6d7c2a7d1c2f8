// libFuzzer target for the JSON documents a package holds: prefabs, scenes and the asset
// catalog, read by the engine's loaders inside one player. The JSON parser sees the raw bytes;
// a document either builds or is refused whole: a failed prefab or scene leaves no object
// behind, and every built object is destroyed again before the next input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPackage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/serialize/Prefab.h"
#include "fuzz/support/FuzzPlayer.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "scene document fuzz check failed: %s\n", what);
  std::abort();
}

// A player on the manual clock over an empty package in a scratch folder.
struct Host {
  fuzz_support::FuzzPlayer game{"scene_fuzz", 64,
                                [](const fs::path& package) { fs::create_directories(package / "Bundles"); }};
  fs::path catalog() const { return game.package() / "Bundles" / "catalog.json"; }
};

void Clear(engine::World& world) {
  for (engine::GameObject* root : world.RootObjects()) engine::Object::DestroyImmediate(root);
  if (world.objectCount() != 0) Broken("objects survived their destruction");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Host host;
  if (size == 0) return 0;
  engine::World& world = host.game.player->world();
  const std::span<const std::uint8_t> text(data + 1, size - 1);
  if (data[0] % 3 == 2) {
    std::ofstream(host.catalog(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
    engine::AssetPackage package(*host.game.player);
    for (const auto& info : package.AllAssetInfos()) (void)package.LoadAssetAsync(info);
    return 0;
  }
  const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return 0;
  if (data[0] % 3 == 0) {
    engine::GameObject* root = engine::Instantiate(engine::Prefab("fuzz", document));
    if (!root && world.objectCount() != 0) Broken("a refused prefab left objects behind");
  } else {
    const bool loaded = engine::SceneLoader::LoadSceneFromJson(document, "fuzz");
    if (!loaded && world.objectCount() != 0) Broken("a refused scene left objects behind");
  }
  Clear(world);
  return 0;
}
