// Clips of a sprite animation asset played on a world sprite renderer: the asset from the
// package, the return from a one-shot clip to the looping one, pauses at the wrap and the turn,
// unknown names, missing frames, stops, resumes and the renderer hidden for the delay.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"
#include "ui/animation/SpriteAnimationAsset.h"
#include "ui/animation/SpriteRenderAnimation.h"

using namespace engine;

namespace {

// A package with a 32 x 8 sheet of four cells "0" to "3" and an asset of two clips over them.
class SpriteRenderAnimationTest : public testing_support::UIFixture {
 protected:
  SpriteRenderAnimationTest() {
    Texture2D sheet(32, 8);
    const auto png = sheet.EncodeToPNG();
    Write("Textures/Cells.png", std::string(png.begin(), png.end()));
    Write("Textures/Cells.sprites.json", R"({"sprites": [
      {"name": "0", "rect": [0, 0, 8, 8]}, {"name": "1", "rect": [8, 0, 8, 8]},
      {"name": "2", "rect": [16, 0, 8, 8]}, {"name": "3", "rect": [24, 0, 8, 8]}]})");
    Write("Anims/Hero.asset.json", R"({"type": "SpriteAnimationAsset", "fields": {"AnimationCips": [
      {"AnimationName": "idle", "Sprites": ["Textures/Cells#0", "Textures/Cells#1", "Textures/Cells#2"]},
      {"AnimationName": "hit", "Sprites": ["Textures/Cells#3", "Textures/Cells#2"]},
      {"AnimationName": "empty"}]}})");
    UsePackage(package_.path());
    clock().SetFrameStep(0.125);
    Frames(1);  // the player's first frame has no length
    asset_ = AssetTraits<SpriteAnimationAsset>::Load("Anims/Hero");
  }
  void Write(const std::string& resource, const std::string& text) {
    const auto file = package_.path() / "Resources" / resource;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // An inactive object with a sprite renderer and the animation, one frame of the clock a period.
  SpriteRenderAnimation* MakeAnim() {
    auto* go = GameObject::Create("Hero");
    go->SetActive(false);
    renderer_ = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteRenderAnimation>();
    anim->AnimationAsset = asset_;
    anim->PlaySpd = 0.125f;
    return anim;
  }
  // The sprite shown, as its cell name ("-" for none).
  std::string Shown() const {
    if (!renderer_->sprite) return "-";
    const std::string& name = renderer_->sprite->name();  // "Textures/Cells#<cell>"
    return name.substr(name.find('#') + 1);
  }
  std::vector<std::string> Steps(int steps) {
    std::vector<std::string> shown{Shown()};
    for (int i = 0; i < steps; ++i) {
      Frames(1);
      shown.push_back(Shown());
    }
    return shown;
  }
  bool Listed() const {
    for (Renderer* r : Renderer::Sorted())
      if (r == renderer_) return true;
    return false;
  }

  testing_support::TempDir package_;
  std::shared_ptr<SpriteAnimationAsset> asset_;
  SpriteRenderer* renderer_ = nullptr;
};

using V = std::vector<std::string>;

TEST_F(SpriteRenderAnimationTest, TheAssetComesFromThePackageAndTheFirstClipLoopsOnEnable) {
  ASSERT_NE(asset_, nullptr) << log_.Dump();
  ASSERT_EQ(asset_->AnimationCips.size(), 3u);
  EXPECT_EQ(asset_->AnimationCips[1].AnimationName, "hit");
  EXPECT_TRUE(asset_->AnimationCips[2].Sprites.empty());
  for (const auto& sprite : asset_->AnimationCips[0].Sprites) ASSERT_NE(sprite, nullptr);

  SpriteRenderAnimation* anim = MakeAnim();
  anim->gameObject()->SetActive(true);
  EXPECT_EQ(anim->SpriteRenderer(), renderer_);
  EXPECT_EQ(Steps(4), (V{"0", "1", "2", "0", "1"}));
  EXPECT_EQ(anim->currentLoopAnimation(), "idle");
}

TEST_F(SpriteRenderAnimationTest, AOneShotClipReturnsToTheLoopingClipAtItsFirstFrame) {
  SpriteRenderAnimation* anim = MakeAnim();
  anim->gameObject()->SetActive(true);
  Frames(1);
  anim->PlayAnimation("hit", PlayFrameType::Once);
  EXPECT_EQ(Steps(4), (V{"3", "2", "0", "1", "2"}));
  EXPECT_EQ(anim->currentPlayType(), PlayFrameType::Repeat);
  EXPECT_EQ(anim->currentClipIndex(), 0);
}

TEST_F(SpriteRenderAnimationTest, PlayIntervalPausesAtTheWrapAndAtEachTurn) {
  const struct {
    const char* what;
    PlayFrameType type;
    V shown;
  } cases[] = {
      {"Repeat", PlayFrameType::Repeat, {"0", "1", "2", "2", "2", "0", "1", "2", "2"}},
      {"PingPong", PlayFrameType::PingPong, {"0", "1", "2", "2", "2", "2", "1", "0", "0", "0", "0", "1"}},
  };
  for (const auto& c : cases) {
    SpriteRenderAnimation* anim = MakeAnim();
    anim->PlayOnEnable = false;
    anim->PlayInterval = 0.25f;
    anim->gameObject()->SetActive(true);
    anim->PlayAnimation("idle", c.type);
    EXPECT_EQ(Steps(static_cast<int>(c.shown.size()) - 1), c.shown) << c.what;
    Object::Destroy(anim->gameObject());
  }
}

TEST_F(SpriteRenderAnimationTest, AnUnknownClipOrAMissingAssetLeavesThePlayRunning) {
  SpriteRenderAnimation* anim = MakeAnim();
  anim->gameObject()->SetActive(true);
  Frames(1);
  anim->PlayAnimation("Idle");  // names match exactly
  EXPECT_EQ(anim->currentLoopAnimation(), "Idle") << "the fields keep what the call set";
  EXPECT_EQ(Steps(2), (V{"1", "2", "0"}));
  anim->AnimationAsset = nullptr;
  anim->PlayAnimation("hit", PlayFrameType::Once);
  EXPECT_EQ(anim->currentPlayType(), PlayFrameType::Repeat);
  EXPECT_EQ(Steps(1), (V{"0", "1"}));
}

TEST_F(SpriteRenderAnimationTest, AMissingFrameGoesToTheEngineErrorLog) {
  SpriteRenderAnimation* anim = MakeAnim();
  anim->gameObject()->SetActive(true);
  EXPECT_EQ(anim->GetSprite(3), nullptr);
  EXPECT_EQ(log_.Count("没有此sprite keyIndex: 3"), 1);
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1);
  // A clip without frames, looping: every step logs and shows nothing, and the play goes on.
  log_.Clear();
  anim->PlayAnimation("empty");
  Steps(2);
  EXPECT_EQ(log_.Count("没有此sprite keyIndex: 0"), 3);
  EXPECT_EQ(Shown(), "-");
}

TEST_F(SpriteRenderAnimationTest, StopShowsTheFirstFrameOrKeepsTheFrameAndResumeStartsOver) {
  SpriteRenderAnimation* anim = MakeAnim();
  anim->gameObject()->SetActive(true);
  Frames(1);
  anim->Stop(false);
  EXPECT_EQ(Steps(2), (V{"1", "1", "1"}));
  anim->Resume();
  EXPECT_EQ(Steps(1), (V{"0", "1"}));
  anim->Stop();
  EXPECT_EQ(Steps(2), (V{"0", "0", "0"}));
  anim->Resume();
  anim->gameObject()->SetActive(false);  // a disable stops it at the first frame
  EXPECT_EQ(Shown(), "0");
}

TEST_F(SpriteRenderAnimationTest, TheRendererIsHiddenForTheDelayAndShownAgainByAStop) {
  SpriteRenderAnimation* anim = MakeAnim();
  anim->PlayDelay = 0.25f;
  anim->gameObject()->SetActive(true);
  EXPECT_FALSE(renderer_->enabled());
  EXPECT_FALSE(Listed()) << "a disabled renderer is not drawn";
  EXPECT_EQ(Steps(3), (V{"-", "-", "0", "1"}));
  EXPECT_TRUE(renderer_->enabled());
  EXPECT_TRUE(Listed());
  anim->Resume();
  EXPECT_FALSE(renderer_->enabled());
  anim->Stop(false);
  EXPECT_TRUE(renderer_->enabled());
  anim->Resume();
  anim->gameObject()->SetActive(false);
  EXPECT_TRUE(renderer_->enabled()) << "a disable during the delay shows it again";
}

}  // namespace
