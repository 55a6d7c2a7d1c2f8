#pragma once
// A 128 x 128 texture with sprites on it and helpers that read a graphic's mesh as quads, for
// the mesh graphic tests.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "support/UIFixture.h"

namespace mesh_test {

class MeshFixture : public testing_support::UIFixture {
 protected:
  explicit MeshFixture(int width = 200, int height = 100) : UIFixture(width, height) {
    texture_ = std::make_shared<engine::Texture2D>(128, 128);
    canvas_ = MakeCanvas();
  }

  std::shared_ptr<engine::Sprite> MakeSprite(engine::Rect rect, engine::Vector4 border = {}, float ppu = 100) {
    auto s = engine::Sprite::Create(texture_, rect, {0.5f, 0.5f}, ppu, border);
    EXPECT_NE(s, nullptr);
    return s;
  }

  // The rectangle a quad's four vertices span (from vertex `first`).
  static engine::Rect QuadRect(const engine::Graphic& g, std::size_t first) {
    const auto& v = g.meshVertices();
    float x0 = v[first].position.x, x1 = x0, y0 = v[first].position.y, y1 = y0;
    for (std::size_t i = first; i < first + 4; ++i) {
      x0 = std::min(x0, v[i].position.x);
      x1 = std::max(x1, v[i].position.x);
      y0 = std::min(y0, v[i].position.y);
      y1 = std::max(y1, v[i].position.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
  }

  std::shared_ptr<engine::Texture2D> texture_;
  engine::GameObject* canvas_ = nullptr;
};

inline void ExpectRectNear(engine::Rect got, engine::Rect want, const char* what) {
  EXPECT_NEAR(got.xMin(), want.xMin(), 1e-4f) << what;
  EXPECT_NEAR(got.yMin(), want.yMin(), 1e-4f) << what;
  EXPECT_NEAR(got.xMax(), want.xMax(), 1e-4f) << what;
  EXPECT_NEAR(got.yMax(), want.yMax(), 1e-4f) << what;
}

}  // namespace mesh_test
