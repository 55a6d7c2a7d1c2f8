// The after-image trail on exact binary steps (frames of 1/16 s, a ghost every 1/8 s, fading
// over 1/2 s): when ghosts spawn, how they fade and go, how the copies that draw them are made,
// reused and hidden, and what disabling does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/scene/RectTransform.h"
#include "support/UIFixture.h"
#include "ui/effects/ImageGhost.h"

using namespace engine;

namespace {

// Runs the trail component of one image on a clock of fixed steps and compares the trail's copies
// with tables written out by hand. Frame() first moves the image to an x equal to the frame's
// number, so the x of a copy tells in which frame its ghost was made. Shown() reads the image's
// siblings back as (x, alpha) pairs, and ExpectShown() compares them slot by slot, hidden slots
// included. `frame` is moved on by Frame() and FramesTo() alone: a test that calls Frames() itself
// lets time pass without moving the image or the count.
class ImageGhostTest : public testing_support::UIFixture {
 protected:
  ImageGhostTest() {
    clock().SetFrameStep(0.0625);
    // Runs before the component exists and is not counted, so frame 1 is the first one the trail
    // sees.
    Frames(1);
    auto* canvas = MakeCanvas();
    parent = MakeBox("Parent", canvas, {0, 0}, {200, 100});
    hero = MakeBox("Hero", parent, {0, 0}, {10, 10});
    hero->AddComponent<Image>()->SetColor(Color(1, 0.5f, 0.25f, 1));
    ghost = hero->AddComponent<ImageGhost>();
    ghost->m_CreateTime = 0.125f;
    // Half a second is 8 frames of 1/16 s, so a ghost made in frame 3 is gone in frame 11.
    ghost->m_DisableTime = 0.5f;
  }
  // Frame f places the image at x = f before it runs.
  void Frame() {
    ++frame;
    hero->transform()->SetLocalPosition({static_cast<float>(frame), 0, 0});
    Frames(1);
  }
  void FramesTo(int last) {
    while (frame < last) Frame();
  }
  // The copies beside the image, in the order they were made.
  std::vector<GameObject*> Copies() const {
    std::vector<GameObject*> out;
    // Any sibling of the image counts as a copy, so a test that adds another box under `parent`
    // can't rely on this list.
    for (Transform* child : parent->transform()->children())
      if (child->gameObject() != hero) out.push_back(child->gameObject());
    return out;
  }
  // Active copies as (x, alpha), slot by slot; hidden ones as (NaN, NaN).
  std::vector<std::pair<float, float>> Shown() const {
    std::vector<std::pair<float, float>> out;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (GameObject* copy : Copies()) {
      if (!copy->activeSelf()) {
        out.emplace_back(nan, nan);
        continue;
      }
      out.emplace_back(copy->transform()->localPosition().x, copy->GetComponent<Image>()->color().a);
    }
    return out;
  }
  static void ExpectShown(const std::vector<std::pair<float, float>>& actual,
                          const std::vector<std::pair<float, float>>& expected, int frame) {
    // ASSERT_EQ leaves only this helper, not the calling test; it keeps the loop below from
    // indexing past a shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << "frame " << frame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // NaN equals nothing, itself included, so a hidden slot has to be asked for with isnan. A
      // slot hidden by mistake still fails the comparison in the other branch.
      if (std::isnan(expected[i].first)) {
        EXPECT_TRUE(std::isnan(actual[i].first)) << "slot " << i << " should be hidden, frame " << frame;
      } else {
        EXPECT_EQ(actual[i], expected[i]) << "slot " << i << ", frame " << frame;
      }
    }
  }

  GameObject* parent = nullptr;
  GameObject* hero = nullptr;
  ImageGhost* ghost = nullptr;
  int frame = 0;
};

constexpr float kHidden = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// A spawn takes 1/8 s off the offset instead of clearing it: 3/16 leaves 1/16, which passes 1/8
// again two frames later, hence x = 3, 5, 7.
TEST_F(ImageGhostTest, GhostsSpawnEveryOtherFrameFadeAndGo) {
  // Offsets 1/16, 2/16 (not past 1/8), 3/16: the first ghost comes in frame 3; ageing runs
  // before spawning, so a new ghost shows at alpha 1 and loses 1/8 a frame after.
  const std::vector<std::vector<std::pair<float, float>>> expected = {
      {},
      {},
      {{3, 1}},
      {{3, 0.875f}},
      {{3, 0.75f}, {5, 1}},
      {{3, 0.625f}, {5, 0.875f}},
      {{3, 0.5f}, {5, 0.75f}, {7, 1}},
      {{3, 0.375f}, {5, 0.625f}, {7, 0.875f}},
      {{3, 0.25f}, {5, 0.5f}, {7, 0.75f}, {9, 1}},
      {{3, 0.125f}, {5, 0.375f}, {7, 0.625f}, {9, 0.875f}},
      // The first ghost reaches 0 and goes; its slot shows the next oldest.
      {{5, 0.25f}, {7, 0.5f}, {9, 0.75f}, {11, 1}},
      {{5, 0.125f}, {7, 0.375f}, {9, 0.625f}, {11, 0.875f}},
      {{7, 0.25f}, {9, 0.5f}, {11, 0.75f}, {13, 1}},
  };
  for (const auto& shown : expected) {
    Frame();
    ExpectShown(Shown(), shown, frame);
    EXPECT_EQ(ghost->ghosts().size(), shown.size());
  }
  // A ghost lives 8 frames and one is made every 2, so 8 / 2 = 4 are alive at once, however long
  // the trail runs.
  FramesTo(40);
  EXPECT_EQ(Copies().size(), 4u) << "never more copies than live ghosts";
  for (GameObject* copy : Copies()) {
    EXPECT_EQ(copy->GetComponent<ImageGhost>(), nullptr) << "copies leave no trail of their own";
    const Color c = copy->GetComponent<Image>()->color();
    EXPECT_EQ(Color(c.r, c.g, c.b, 1), Color(1, 0.5f, 0.25f, 1)) << "only alpha changes";
  }
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), hero) << "copies come after: drawn above the image";
}

TEST_F(ImageGhostTest, AHiddenSlotShowsAgainWhenAGhostNeedsIt) {
  FramesTo(12);
  ASSERT_EQ(Copies().size(), 4u);
  ghost->m_CreateTime = 1;  // offset 2/16 now: the next ghost after 15 more frames, in frame 27
  // The last ghost was made in frame 11 and takes 8 frames to fade, so in frame 19 all four slots
  // are hidden.
  FramesTo(19);
  ExpectShown(Shown(), {{kHidden, kHidden}, {kHidden, kHidden}, {kHidden, kHidden}, {kHidden, kHidden}}, frame);
  EXPECT_TRUE(ghost->ghosts().empty());
  FramesTo(26);
  EXPECT_TRUE(ghost->ghosts().empty());
  Frame();
  ExpectShown(Shown(), {{27, 1}, {kHidden, kHidden}, {kHidden, kHidden}, {kHidden, kHidden}}, frame);
  EXPECT_EQ(Copies().size(), 4u) << "the hidden slot is reused, nothing new is made";
}

TEST_F(ImageGhostTest, AFadeTimeOfZeroOrLessRemovesEveryGhostAtOnce) {
  // One component goes through the three values in turn; 12 frames give each value several spawns
  // to get rid of.
  for (float fade : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    ghost->m_DisableTime = fade;
    for (int i = 0; i < 12; ++i) {
      Frame();
      ASSERT_LE(ghost->ghosts().size(), 1u) << fade;
      for (const auto& g : ghost->ghosts()) EXPECT_EQ(g.m_CurValue, 1.0f) << "only this frame's ghost, " << fade;
    }
  }
}

TEST_F(ImageGhostTest, DisablingDestroysTheCopiesAndEnablingStartsAfresh) {
  FramesTo(10);
  ASSERT_EQ(Copies().size(), 4u);
  ghost->SetEnabled(false);
  // Frames(), not Frame(): the destruction gets a frame to take effect while `frame` stays at 10.
  Frames(1);
  EXPECT_TRUE(Copies().empty()) << "the copies' objects go, not only their images";
  EXPECT_TRUE(ghost->ghosts().empty());
  ghost->SetEnabled(true);
  const int restart = frame;
  // The offset starts again from 0 and passes 1/8 in the third frame. Had the 2/16 of frame 10
  // been kept, a ghost would come in the first.
  FramesTo(restart + 2);
  EXPECT_TRUE(Copies().empty());
  Frame();
  ExpectShown(Shown(), {{static_cast<float>(restart + 3), 1}}, frame);
}

TEST_F(ImageGhostTest, CopiesDestroyedFromOutsideAreReplaced) {
  FramesTo(10);
  Object::Destroy(Copies()[1]);
  Frame();  // the copy goes at the end of this frame
  Frame();
  EXPECT_EQ(Copies().size(), 4u);
  // The same values as frame 12 of the undisturbed run: replacing a slot loses no ghost and
  // changes neither order nor fading.
  ExpectShown(Shown(), {{5, 0.125f}, {7, 0.375f}, {9, 0.625f}, {11, 0.875f}}, frame);
}

TEST_F(ImageGhostTest, AddInstantiateTopsTheListUpOnly) {
  std::vector<Ptr<Image>> list;
  EXPECT_EQ(ghost->AddInstantiate(list, hero, parent->transform(), 2), nullptr);
  ASSERT_EQ(list.size(), 2u);
  // The number is the length wanted, not how many to add: a list of 2 stays as it is when asked
  // for 1.
  EXPECT_EQ(ghost->AddInstantiate(list, hero, parent->transform(), 1), nullptr);
  EXPECT_EQ(list.size(), 2u);
  ghost->AddInstantiate(list, nullptr, parent->transform(), 5);
  EXPECT_EQ(list.size(), 2u) << "nothing to copy";
  for (const auto& image : list) {
    ASSERT_TRUE(image);
    EXPECT_NE(image.get(), hero->GetComponent<Image>());
    EXPECT_EQ(image->transform()->parent(), parent->transform());
  }
}

TEST_F(ImageGhostTest, SetParentFlags) {
  struct Case {
    bool rectZero, rotationZero;
  };
  // Position and scale are reset in all four cases, size and rotation only through their own flag.
  // The child starts with values unlike the reset ones, so a skipped reset shows.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    GameObject* child = MakeBox("Child", nullptr, {0, 0}, {30, 40});
    auto* rt = child->rectTransform();
    rt->SetLocalPosition({5, 6, 7});
    rt->SetLocalScale({2, 2, 2});
    const Quaternion turned = Quaternion::Euler({0, 0, 30});
    rt->SetLocalRotation(turned);
    ImageGhost::SetParent(rt, parent->transform(), c.rectZero, c.rotationZero);
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(rt->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(rt->localRotation(), c.rotationZero ? Quaternion::identity() : turned);
    EXPECT_EQ(rt->sizeDelta(), c.rectZero ? Vector2(0, 0) : Vector2(30, 40));
    Object::DestroyImmediate(child);
  }
}

TEST_F(ImageGhostTest, WithoutAnImageItLogsOnceAndMakesNothing) {
  GameObject* bare = MakeBox("Bare", parent, {0, 0}, {10, 10});
  auto* lonely = bare->AddComponent<ImageGhost>();
  lonely->m_CreateTime = 0.0625f;
  Frames(10);
  EXPECT_EQ(log_.Count("ImageGhost: no image to trail on 'Bare'"), 1);
  int bares = 0;
  // The fixture's own image leaves copies under the same parent during these frames, so children
  // are told apart by name; the substring search also finds a copy with a longer name.
  for (Transform* child : parent->transform()->children())
    bares += child->gameObject()->name().find("Bare") != std::string::npos ? 1 : 0;
  EXPECT_EQ(bares, 1) << "no copies of the bare object";
}
