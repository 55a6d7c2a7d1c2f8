// The rounded-rectangle image: its material, the missing shader, and the pixels the
// "Unlit/CircleRect" shader draws on a 16 × 16 screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "support/UIFixture.h"
#include "ui/graphics/CircleRectImage.h"

using namespace engine;

namespace {

class CircleRectImageTest : public testing_support::UIFixture {
 protected:
  CircleRectImageTest() : UIFixture(16, 16) { canvas_ = MakeCanvas(); }

  // Fields are set before the component wakes, as a scene file sets them.
  CircleRectImage* MakeImage(float radiusScale, float radiusRatio, Vector2 size = {16, 16}) {
    auto* go = MakeBox("Round", canvas_, {0, 0}, size);
    go->SetActive(false);
    auto* image = go->AddComponent<CircleRectImage>();
    image->RadiusScale = radiusScale;
    image->RadiusRatio = radiusRatio;
    go->SetActive(true);
    return image;
  }
  bool Opaque(int x, int y) { return Pixel(x, y).r > 128; }

  GameObject* canvas_;
};

TEST_F(CircleRectImageTest, GetsItsOwnMaterialOfTheShaderWithBothFloats) {
  CircleRectImage* image = MakeImage(1.5f, 3);
  ASSERT_TRUE(image->hasOwnMaterial());
  const std::shared_ptr<Material> material = image->material();
  ASSERT_TRUE(material->shader());
  EXPECT_EQ(material->shader()->name(), "Unlit/CircleRect");
  EXPECT_FLOAT_EQ(material->GetFloat("_RadiusScale"), 1.5f);
  EXPECT_FLOAT_EQ(material->GetFloat("_RadiusRatio"), 3);
  EXPECT_NE(material, Material::defaultUIMaterial());
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
}

TEST_F(CircleRectImageTest, ItsMaterialGoesWithTheComponent) {
  std::weak_ptr<Material> owned = MakeImage(1, 1)->material();
  ASSERT_FALSE(owned.expired());
  GameObject::DestroyImmediate(canvas_->transform()->GetChild(0)->gameObject());
  EXPECT_TRUE(owned.expired());
}

TEST_F(CircleRectImageTest, WithoutTheShaderKeepsTheMaterialItHadAndLogs) {
  ASSERT_TRUE(ShaderRegistry::Unregister("Unlit/CircleRect"));
  CircleRectImage* image = MakeImage(1.5f, 2);
  EXPECT_FALSE(image->hasOwnMaterial());
  EXPECT_EQ(image->material(), Material::defaultUIMaterial());
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1);
  EXPECT_TRUE(log_.Contains("\"Unlit/CircleRect\" not found")) << log_.Dump();
  Frames(1);
  EXPECT_TRUE(Opaque(0, 0)) << "drawn as a plain image";
}

// White on the black screen. With the scale at 1 the corner radius is 4 pixels, at 2 it is 8 (a
// circle): pixel (1, 1), centre (1.5, 1.5), is 3.5 from the 4-pixel corner circle's centre and
// 9.2 from the 8-pixel one's.
TEST_F(CircleRectImageTest, DrawsARoundedRectangleWhoseRadiusFollowsTheScale) {
  CircleRectImage* image = MakeImage(1, 1);
  Frames(1);
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
    SCOPED_TRACE(testing::Message() << "corner " << x << "," << y);
    EXPECT_FALSE(Opaque(x, y));
  }
  for (auto [x, y] : {std::pair{7, 7}, {8, 8}, {0, 8}, {8, 0}, {1, 1}, {14, 14}}) {
    SCOPED_TRACE(testing::Message() << "inside " << x << "," << y);
    EXPECT_TRUE(Opaque(x, y));
  }
  auto clearPixels = [&] {
    int clear = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) clear += Opaque(x, y) ? 0 : 1;
    return clear;
  };
  const int clearAtOne = clearPixels();

  image->material()->SetFloat("_RadiusScale", 2);
  Frames(1);
  EXPECT_FALSE(Opaque(1, 1));
  EXPECT_FALSE(Opaque(14, 14));
  EXPECT_TRUE(Opaque(7, 7));
  EXPECT_TRUE(Opaque(0, 8)) << "a circle still touches the edges' middles";
  EXPECT_GT(clearPixels(), clearAtOne);
  // Symmetric under mirroring.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Opaque(x, y), Opaque(15 - x, 15 - y)) << x << "," << y;
}

TEST_F(CircleRectImageTest, TheRatioKeepsCornersRoundOnAWideImage) {
  // 16 × 8 with ratio 2 and scale 2: half-circle ends of radius 4 pixels.
  MakeImage(2, 2, {16, 8});
  Frames(1);
  // The image covers rows 4 to 11 of the screen.
  EXPECT_TRUE(Opaque(0, 8));
  EXPECT_TRUE(Opaque(15, 7));
  EXPECT_TRUE(Opaque(4, 4)) << "the straight top and bottom edges";
  EXPECT_TRUE(Opaque(11, 11));
  EXPECT_FALSE(Opaque(0, 4)) << "corner";
  EXPECT_FALSE(Opaque(1, 11)) << "corner: 2.5 and 3.5 pixels off the cap's centre, past its radius 4";
  EXPECT_FALSE(Opaque(8, 2)) << "outside the image";
}

}  // namespace
