// UVscroll on the manual clock: the offset of its renderer's own material, frozen by a time scale
// of 0, and a missing renderer or material slot logged once.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/UIFixture.h"
#include "ui/effects/UVscroll.h"

using namespace engine;

namespace {

// Drives a UVscroll in frames of 1/4 s and reads the texture offset back from the renderer it
// scrolls. Scroller() builds the object and leaves its renderer in `renderer_`, through which the
// tests then look at the material instance and compare it with the shared one.
class UVscrollTest : public testing_support::UIFixture {
 protected:
  UVscrollTest() { clock().SetFrameStep(0.25); }
  UVscroll* Scroller(const char* name, std::shared_ptr<Material> shared) {
    auto* go = GameObject::Create(name);
    renderer_ = go->AddComponent<SpriteRenderer>();
    if (shared) renderer_->SetSharedMaterial(std::move(shared));
    auto* s = go->AddComponent<UVscroll>();
    // Only the y speed is set; the x offsets expected below rest on the component's default of 0.5
    // a second.
    s->scrollSpeedY = 0.25f;
    return s;
  }
  SpriteRenderer* renderer_ = nullptr;
};

TEST_F(UVscrollTest, OffsetGrowsWithScaledTimeOnTheInstanceOnly) {
  auto shared = std::make_shared<Material>(Shader::defaultUI());
  Scroller("River", shared);
  // Adds nothing to the offset; the next four frames make 4 × 0.25 = 1 s, hence (0.5, 0.25).
  Frames(1);  // starts
  Frames(4);  // one second
  EXPECT_EQ(renderer_->materials()[0]->mainTextureOffset(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(renderer_->drawMaterial(0), renderer_->materials()[0].get());

  Time::SetTimeScale(0);
  Frames(4);
  EXPECT_EQ(renderer_->materials()[0]->mainTextureOffset(), Vector2(0.5f, 0.25f));
  // Scrolling goes on from the frozen offset: 0.5 s adds (0.25, 0.125).
  Time::SetTimeScale(1);
  Frames(2);
  EXPECT_EQ(renderer_->materials()[0]->mainTextureOffset(), Vector2(0.75f, 0.375f));
}

TEST_F(UVscrollTest, MissingSlotOrRendererIsLoggedOnceAndSkipped) {
  auto shared = std::make_shared<Material>(Shader::defaultUI());
  auto* s = Scroller("Banner", shared);
  s->materialId = 2;
  Frames(5);
  EXPECT_EQ(log_.Count("UVscroll: 'Banner' has no material 2 (it has 1)"), 1);
  EXPECT_EQ(renderer_->materials()[0]->mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0, 0));
  s->materialId = -1;
  Frames(2);
  // The text stops before the number and so matches either id: a count of 1 means that changing to
  // -1 logged nothing more.
  EXPECT_EQ(log_.Count("UVscroll: 'Banner' has no material"), 1);

  GameObject::Create("Bare")->AddComponent<UVscroll>();
  Frames(3);
  EXPECT_EQ(log_.Count("UVscroll: no renderer on 'Bare'"), 1);
}

}  // namespace
