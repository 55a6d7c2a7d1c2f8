// A screenshot by the player of four tracks half-way through their cycles: a box sliding right, a
// box turned by 45 degrees, a box grown to 1.5 times its size and a box between red and blue.
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimationFixture.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
using testing_support::AnimationFixture;

namespace {

class AnimationScreenshotTest : public AnimationFixture {
 protected:
  UIAnimationBaseCtrl* Animate(GameObject* box, std::shared_ptr<AnimationData> track) {
    auto* ctrl = GameObject::Create("Anim")->AddComponent<UIAnimationBaseCtrl>();
    ctrl->m_AnimationObj = box;
    ctrl->m_AnimationData = {std::move(track)};
    ctrl->DoSelfAnimation();
    return ctrl;
  }
  GameObject* Box(Vector2 position, Color colour) {
    auto* box = MakeBox("Box", canvas_, position, {30, 30});
    box->AddComponent<Image>()->SetColor(colour);
    return box;
  }
  Color32 PixelAt(Vector3 world) { return Pixel(static_cast<int>(world.x), static_cast<int>(world.y)); }
};

TEST_F(AnimationScreenshotTest, FourTracksHalfWay) {
  target_->SetActive(false);
  auto* slide = Box({-70, 20}, Color::white());
  Animate(slide, Track(AnimationType::AnchoredPosition, 1, {-70, 20, 0}, {-30, 20, 0}));
  auto* turn = Box({10, 20}, Color::green());
  Animate(turn, Track(AnimationType::LocalRotation, 1, {0, 0, 0}, {0, 0, 90}));
  auto* grow = Box({60, 20}, Color(1, 0.8f, 0.2f, 1));
  Animate(grow, Track(AnimationType::LocalScale, 1, {1, 1, 1}, {2, 2, 1}));
  auto* tint = Box({0, -30}, Color::white());
  auto colour = Track(AnimationType::Color, 1);
  colour->m_StartColor = Color::red();
  colour->m_EndColor = Color::blue();
  Animate(tint, colour);
  Frames(30);

  const auto folder = BuildDir() / "screenshots";
  std::filesystem::create_directories(folder);
  const auto file = folder / "ui-animation-halfway.png";
  std::filesystem::remove(file);
  ScreenCapture::CaptureScreenshot(file.string());
  Frames(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(file));

  EXPECT_NEAR(slide->rectTransform()->anchoredPosition().x, -50, 1);
  const Color32 c = PixelAt(tint->transform()->position());
  EXPECT_NEAR(c.r, 128, 6);
  EXPECT_NEAR(c.b, 128, 6);
  // Turned by 45 degrees, the box reaches 21 units along its diagonal's axes: a point 18 units
  // to the right of its centre is inside, one 18 units up and right is outside.
  const Vector3 centre = turn->transform()->position();
  EXPECT_EQ(PixelAt(centre + Vector3{18, 0, 0}).g, 255);
  EXPECT_EQ(PixelAt(centre + Vector3{16, 16, 0}).g, 0);
  // Grown to 45 units: 20 units from its centre is inside.
  EXPECT_EQ(PixelAt(grow->transform()->position() + Vector3{20, 0, 0}).r, 255);
}

}  // namespace
