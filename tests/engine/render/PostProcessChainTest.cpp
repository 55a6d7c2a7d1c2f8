// A camera's post-process chain reuses its scratch targets and survives passes that change it.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class PostProcessChainTest : public UIFixture {
 protected:
  PostProcessChainTest() : UIFixture(16, 8) {}
};

}  // namespace

TEST_F(PostProcessChainTest, ScratchTargetsAreKeptFromFrameToFrame) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  // The first pass finds in its scratch target what it wrote there a frame earlier: the target
  // is the same one, not a new cleared one.
  std::vector<int> seen;
  std::uint8_t frame = 0;
  cam->AddPostProcess([&](RenderTexture& src, RenderTexture& dst) {
    seen.push_back(dst.colorBuffer32()[0].r);
    Graphics::Blit(src, dst);
    dst.colorBuffer32()[0].r = ++frame;
  });
  for (int i = 0; i < 2; ++i)
    cam->AddPostProcess([](RenderTexture& src, RenderTexture& dst) { Graphics::Blit(src, dst); });
  Frames(3);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(PostProcessChainTest, APassMayRemoveItselfWhileItRuns) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->backgroundColor = Color::green();
  int id = 0, runs = 0, after = 0;
  id = cam->AddPostProcess([&, cam](RenderTexture& src, RenderTexture& dst) {
    ++runs;
    cam->RemovePostProcess(id);
    Graphics::Blit(src, dst);  // the pass's own captures are still alive here
  });
  cam->AddPostProcess([&](RenderTexture& src, RenderTexture& dst) {
    ++after;
    Graphics::Blit(src, dst);
  });
  Frames(2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(Pixel(3, 3), Color32(0, 255, 0, 255));
}
