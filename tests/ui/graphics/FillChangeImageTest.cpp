// The fill-change image's grid (edges, texture coordinates, padding, centre cell), its quad
// helper, its hit test, and the set-if-changed helpers.
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/events/SyntheticInput.h"
#include "engine/ui/widgets/Button.h"
#include "ui/graphics/FillChangeImage.h"
#include "ui/graphics/SetPropertyUtilityExt.h"

using namespace engine;
using namespace mesh_test;

namespace {

// A 100 x 40 image at the centre: its rectangle is (-50, -20) .. (50, 20).
class FillChangeImageTest : public MeshFixture {
 protected:
  FillChangeImageTest() { image_ = MakeBox("Fill", canvas_, {0, 0}, {100, 40})->AddComponent<FillChangeImage>(); }

  // Quad `q`'s corners and texture coordinates against the cell (i, j) of the given lines.
  void ExpectCell(std::size_t q, int i, int j, const std::array<float, 4>& xs, const std::array<float, 4>& ys,
                  const std::array<float, 4>& us, const std::array<float, 4>& vs) {
    // The vertices are indexed without a bounds check, so a test has to assert their number before
    // it calls this.
    const auto& v = image_->meshVertices();
    // Each quad has four vertices of its own, so quad 2 starts at vertex 8.
    const std::size_t f = q * 4;
    // Corners run bottom left, top left, top right, bottom right. A cell lies between line i and
    // line i + 1, so i and j go from 0 to 2.
    const Vector2 pos[] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
    const Vector2 uv[] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(v[f + k].position.x, pos[k].x, 1e-4f) << "quad " << q << " corner " << k;
      EXPECT_NEAR(v[f + k].position.y, pos[k].y, 1e-4f) << "quad " << q << " corner " << k;
      EXPECT_NEAR(v[f + k].uv0.x, uv[k].x, 1e-6f) << "quad " << q << " corner " << k;
      EXPECT_NEAR(v[f + k].uv0.y, uv[k].y, 1e-6f) << "quad " << q << " corner " << k;
    }
  }

  FillChangeImage* image_;
};

}  // namespace

TEST_F(FillChangeImageTest, FrameOfEightCellsAndNineWithTheCentre) {
  image_->SetSprite(MakeSprite({0, 0, 16, 16}));
  image_->XFillPercent = 0.25f;
  image_->YFillPercent = 0.25f;
  image_->UpdateGeometry();
  // A quarter of 100 is 25 and of 40 is 10, taken off each side. The sprite covers 16 of the
  // texture's 128 pixels, so its coordinates end at 0.125 and the inner lines lie at 0.125 × 0.25
  // = 0.03125 and 0.125 - 0.03125 = 0.09375.
  const std::array<float, 4> xs = {-50, -25, 25, 50}, ys = {-20, -10, 10, 20};
  const std::array<float, 4> us = {0, 0.03125f, 0.09375f, 0.125f};
  ASSERT_EQ(image_->meshVertices().size(), 32u);
  // Column by column, bottom to top, the centre left out.
  const std::array<std::array<int, 2>, 8> cells = {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}};
  for (std::size_t q = 0; q < cells.size(); ++q) ExpectCell(q, cells[q][0], cells[q][1], xs, ys, us, us);

  image_->m_FillCenter = true;
  image_->UpdateGeometry();
  ASSERT_EQ(image_->meshVertices().size(), 36u);
  // Going column by column, the centre comes after the three cells of the first column and the
  // lowest of the second, so it is quad 4 and pushes the later ones back by one.
  ExpectCell(4, 1, 1, xs, ys, us, us);
  EXPECT_EQ(image_->meshIndices().size(), 54u);
}

TEST_F(FillChangeImageTest, PaddingInPixelsPerUnit) {
  // Packed: 2 pixels trimmed at the left, 4 at the bottom, right and top; 200 pixels per unit
  // on a canvas of 100 gives p = 2.
  auto sprite =
      Sprite::Create(texture_, {0, 0, 32, 32}, {0.5f, 0.5f}, 200, {}, Sprite::Packing{{2, 4, 26, 24}, {2, 4}});
  ASSERT_NE(sprite, nullptr);
  image_->SetSprite(sprite);
  image_->UpdateGeometry();
  // Padding is divided by p: 2 / 2 = 1 at the left and 4 / 2 = 2 on the other sides, giving -49,
  // 48, -18 and 18. Only the outer lines move; the inner ones stay a tenth of the full 100 x 40
  // from its edges, at ±40 and ±16.
  const std::array<float, 4> xs = {-49, -40, 40, 48}, ys = {-18, -16, 16, 18};
  // The packed rectangle starts at (2, 4) and measures 26 x 24, so it ends at 28 both ways. The
  // inner texture lines are a tenth of this trimmed range, unlike the inner positions.
  const float u0 = 2.0f / 128, u1 = 28.0f / 128, v0 = 4.0f / 128, v1 = 28.0f / 128;
  const std::array<float, 4> us = {u0, u0 + (u1 - u0) * 0.1f, u0 + (u1 - u0) * 0.9f, u1};
  const std::array<float, 4> vs = {v0, v0 + (v1 - v0) * 0.1f, v0 + (v1 - v0) * 0.9f, v1};
  ASSERT_EQ(image_->meshVertices().size(), 32u);
  // The first and the last cell between them touch all four lines of each axis.
  ExpectCell(0, 0, 0, xs, ys, us, vs);
  ExpectCell(7, 2, 2, xs, ys, us, vs);
}

TEST_F(FillChangeImageTest, WithoutSpriteAndOutOfRangeFractions) {
  image_->XFillPercent = 0.8f;  // set from code past the editor range: used as 0.5
  image_->YFillPercent = -1;
  image_->UpdateGeometry();
  // 0.5 brings both inner x lines together at 0, and -1 is used as 0, which puts the inner y lines
  // on the edges. Cells without area are still written, so the count stays 32; without a sprite
  // the texture coordinates are 0.
  const std::array<float, 4> xs = {-50, 0, 0, 50}, ys = {-20, -20, 20, 20}, zero = {0, 0, 0, 0};
  ASSERT_EQ(image_->meshVertices().size(), 32u);
  // Quads 0, 3 and 7 are the cells (0, 0), (1, 0) and (2, 2): one normal width, one collapsed to
  // nothing, and the last.
  for (std::size_t q : {0u, 3u, 7u}) {
    const int i = static_cast<int>(q < 3 ? 0 : (q < 5 ? 1 : 2));
    const int j = static_cast<int>(q == 0 ? 0 : (q == 3 ? 0 : 2));
    ExpectCell(q, i, j, xs, ys, zero, zero);
  }
}

TEST_F(FillChangeImageTest, AddQuadCountsFromTheVerticesBefore) {
  VertexHelper vh;
  // Four vertices go in first, so the new quad has to start its indices at 4; counted from 0 they
  // would point at these instead.
  for (int i = 0; i < 4; ++i) vh.AddVert({0, 0, 0}, Color32(0, 0, 0, 255), {0, 0});
  FillChangeImage::AddQuad(vh, {1, 2}, {3, 4}, Color32(9, 8, 7, 6), {0.1f, 0.2f}, {0.3f, 0.4f});
  ASSERT_EQ(vh.currentVertCount(), 8);
  EXPECT_EQ(std::vector<std::uint32_t>(vh.indices().begin(), vh.indices().end()),
            (std::vector<std::uint32_t>{4, 5, 6, 6, 7, 4}));
  const auto v = vh.vertices();
  EXPECT_EQ(v[4].position, Vector3(1, 2, 0));
  EXPECT_EQ(v[5].position, Vector3(1, 4, 0));
  EXPECT_EQ(v[6].position, Vector3(3, 4, 0));
  EXPECT_EQ(v[7].position, Vector3(3, 2, 0));
  // The top left corner mixes the two pairs: u from the minimum, v from the maximum.
  EXPECT_EQ(v[5].uv0, Vector2(0.1f, 0.4f));
  EXPECT_EQ(v[7].color, Color32(9, 8, 7, 6));
}

TEST_F(FillChangeImageTest, PressOnTheEmptyCentreHits) {
  image_->XFillPercent = 0.25f;
  int clicks = 0;
  image_->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  SyntheticInput input(*MakeEventSystem());
  Frames(1);
  // The centre of the screen and of the image, inside the cell left out of the mesh: the hit test
  // goes by the rectangle, not by the drawn quads.
  input.Click({100, 50});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Pixel(100, 50), Color32(0, 0, 0, 255)) << "nothing is drawn there";
}

TEST(SetPropertyUtilityExtTest, SetIfChanged) {
  Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_FALSE(SetPropertyUtilityExt::SetColor(c, {0.1f, 0.2f, 0.3f, 0.4f}));
  // Only alpha differs, so a comparison of red, green and blue alone would miss it.
  EXPECT_TRUE(SetPropertyUtilityExt::SetColor(c, {0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(c.a, 0.5f);

  Vector2 v{1, 2};
  EXPECT_FALSE(SetPropertyUtilityExt::SetStruct(v, Vector2{1, 2}));
  EXPECT_TRUE(SetPropertyUtilityExt::SetStruct(v, Vector2{1, 3}));
  EXPECT_EQ(v, Vector2(1, 3));

  struct Named {
    std::string name;
    bool operator==(const Named& o) const { return name == o.name; }
  };
  const struct {
    const char* what;
    std::shared_ptr<Named> current, next;
    bool changed;
  } cases[] = {
      {"both unset", nullptr, nullptr, false},
      {"unset to set", nullptr, std::make_shared<Named>(Named{"a"}), true},
      {"set to unset", std::make_shared<Named>(Named{"a"}), nullptr, true},
      {"equal objects", std::make_shared<Named>(Named{"a"}), std::make_shared<Named>(Named{"a"}), false},
      {"different objects", std::make_shared<Named>(Named{"a"}), std::make_shared<Named>(Named{"b"}), true},
  };
  for (const auto& c : cases) {
    auto current = c.current;
    // shared_ptr compares addresses. For the equal objects this tells the old one from the new:
    // they have the same name, and the old pointer must stay.
    const auto before = current;
    EXPECT_EQ(SetPropertyUtilityExt::SetClass(current, c.next), c.changed) << c.what;
    EXPECT_EQ(current, c.changed ? c.next : before) << c.what;
  }
  // Without an equality operator, identity decides.
  struct Plain {};
  auto a = std::make_shared<Plain>(), b = std::make_shared<Plain>();
  auto current = a;
  EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, a));
  EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, b));
}

TEST_F(FillChangeImageTest, CopiesKeepTheirOwnFields) {
  image_->m_FillCenter = true;
  image_->XFillPercent = 0.3f;
  auto* copy = engine::Instantiate(image_->gameObject(), canvas_->transform())->GetComponent<FillChangeImage>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->m_FillCenter);
  EXPECT_EQ(copy->XFillPercent, 0.3f);
  // The flag is copied once as true and once as false, so a copy that merely took a fixed default
  // would fail one of the two.
  image_->m_FillCenter = false;
  copy = engine::Instantiate(image_->gameObject(), canvas_->transform())->GetComponent<FillChangeImage>();
  EXPECT_FALSE(copy->m_FillCenter) << "the image base's own flag does not win";
  EXPECT_FALSE(copy->fillCenter());
}
