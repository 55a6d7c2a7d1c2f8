#pragma once
// A camera that draws a camera-space canvas with a striped panel, so that full-screen passes
// have a frame with edges in both directions to work on, and helpers to read the screen.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "support/UIFixture.h"

namespace effects_test {

class EffectFixture : public testing_support::UIFixture {
 protected:
  explicit EffectFixture(int width = 40, int height = 20) : UIFixture(width, height) {
    cameraObject = engine::GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    auto* canvasObject = MakeCanvas("Scene");
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    auto* panel = MakeRect("Stripes", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<engine::RawImage>()->SetTexture(Stripes());
  }

  // Eight columns of distinct colours over a light-to-dark ramp from bottom to top.
  static std::shared_ptr<engine::Texture2D> Stripes() {
    constexpr int w = 8, h = 4;
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    tex->SetFilterMode(engine::FilterMode::Point);
    std::vector<engine::Color32> px(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[y * w + x] = {static_cast<std::uint8_t>(30 * x + 20), static_cast<std::uint8_t>(255 - 50 * y),
                         static_cast<std::uint8_t>(x % 2 ? 220 : 40), 255};
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
  }

  static std::shared_ptr<engine::Material> MaterialOf(std::string_view shaderName) {
    auto shader = engine::Shader::Find(shaderName);
    EXPECT_NE(shader, nullptr) << shaderName;
    return std::make_shared<engine::Material>(shader);
  }

  std::vector<engine::Color32> ScreenPixels() {
    auto px = screen().pixels32();
    return {px.begin(), px.end()};
  }

  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace effects_test
