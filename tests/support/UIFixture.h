#pragma once
// A player with a small screen and helpers that build canvases and rectangles for UI tests.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "support/PlayerFixture.h"

namespace testing_support {

class UIFixture : public PlayerFixture {
 protected:
  explicit UIFixture(int width = 200, int height = 100) : width_(width), height_(height) { RestartPlayer(); }

  engine::PlayerSettings MakeSettings() override {
    auto s = PlayerFixture::MakeSettings();
    s.screenWidth = width_;
    s.screenHeight = height_;
    return s;
  }

  // An overlay canvas with a raycaster covering the screen.
  engine::GameObject* MakeCanvas(const char* name = "Canvas") {
    auto* go = engine::GameObject::CreateWithRect(name);
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
  }
  engine::EventSystem* MakeEventSystem() {
    return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  // A rectangle under `parent` with the given anchors, anchored position and size delta.
  static engine::GameObject* MakeRect(const char* name, engine::GameObject* parent, engine::Vector2 anchorMin,
                                      engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                                      engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = engine::GameObject::CreateWithRect(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->rectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return go;
  }
  // A centred rectangle of `size` at `position` from the parent's centre.
  static engine::GameObject* MakeBox(const char* name, engine::GameObject* parent, engine::Vector2 position,
                                     engine::Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }

  // A 64 x 32 texture whose left half is transparent, for alpha hit tests and stencil shapes.
  static std::shared_ptr<engine::Texture2D> HalfClearTexture() {
    auto tex = std::make_shared<engine::Texture2D>(64, 32);
    std::vector<engine::Color32> px(64 * 32, engine::Color32(255, 255, 255, 255));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) px[y * 64 + x].a = 0;
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
  }

  engine::RenderTexture& screen() { return player().Service<engine::RenderSystem>().screen(); }
  engine::Color32 Pixel(int x, int y) {
    return screen().pixels32()[static_cast<std::size_t>(y) * screen().width() + x];
  }
  static std::filesystem::path BuildDir() {
    const char* dir = std::getenv("GAMECORE_BUILD_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  }
  // Writes the next frame as `name` into the build folder's "screenshots", where the widget
  // screenshots of every test binary meet; a stale file goes first, so a frame that never drew
  // cannot pass for this one.
  std::filesystem::path Shoot(const char* name) {
    const auto folder = BuildDir() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    std::filesystem::remove(file);
    engine::ScreenCapture::CaptureScreenshot(file.string());
    Frames(1);
    return file;
  }

  int width_, height_;
};

}  // namespace testing_support
