#pragma once
// A package whose Resources hold a 32 x 8 texture of four 8 x 8 cells, its sprite sheet ("0" to
// "3", one per cell) and a digit table over them, for the sprite table tests.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"

namespace sprite_tables_test {

// Each cell's lower half is one colour and its upper half another, so a flip shows.
inline const std::array<engine::Color32, 4> kLower = {engine::Color32(255, 0, 0, 255), engine::Color32(0, 255, 0, 255),
                                                      engine::Color32(0, 0, 255, 255),
                                                      engine::Color32(255, 255, 0, 255)};
inline const std::array<engine::Color32, 4> kUpper = {
    engine::Color32(0, 255, 255, 255), engine::Color32(255, 0, 255, 255), engine::Color32(255, 255, 255, 255),
    engine::Color32(128, 64, 32, 255)};

class SpriteAtlasFixture : public testing_support::UIFixture {
 protected:
  SpriteAtlasFixture() {
    std::vector<engine::Color32> px(32 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 32; ++x) px[y * 32 + x] = (y < 4 ? kLower : kUpper)[x / 8];  // row 0 is the bottom
    engine::Texture2D texture(32, 8);
    texture.SetPixels32(px);
    texture.Apply();
    const auto png = texture.EncodeToPNG();
    Write("Textures/Digits.png", std::string(png.begin(), png.end()));
    Write("Textures/Digits.sprites.json", R"({"sprites": [
      {"name": "0", "rect": [0, 0, 8, 8]}, {"name": "1", "rect": [8, 0, 8, 8]},
      {"name": "2", "rect": [16, 0, 8, 8], "pivot": [0, 1], "border": [1, 2, 3, 2], "pixelsPerUnit": 8},
      {"name": "3", "rect": [24, 0, 8, 8]}]})");
    Write("Atlases/Digits.asset.json", R"({"type": "NumSpriteAtlas", "fields": {"SpriteList": [
      {"Name": "0", "Sp": "Textures/Digits#0"}, {"Name": "1", "Sp": "Textures/Digits#1"},
      {"Name": "2", "Sp": "Textures/Digits#2"}, {"Name": "3", "Sp": "Textures/Digits#3"}]}})");
    UsePackage(package_.path());
  }

  void Write(const std::string& resource, const std::string& text) {
    const auto file = package_.path() / "Resources" / resource;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  testing_support::TempDir package_;
};

}  // namespace sprite_tables_test
