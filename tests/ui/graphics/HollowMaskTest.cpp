// The hollow mask: its frame of four quads, the hole following the layout through the per-frame
// check, what it draws on screen and that pointer input passes through it.
#include <array>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/SyntheticInput.h"
#include "engine/ui/widgets/Button.h"
#include "support/MeshArea.h"
#include "ui/graphics/RectTransformHollowMask.h"

using namespace engine;
using namespace mesh_test;
using testing_support::MeshArea;

namespace {

// A 200 x 100 screen; the mask's hole is 40 x 20 under a plain parent at the centre.
class HollowMaskTest : public MeshFixture {
 protected:
  // The frame at the end builds the mesh and the layout cache, so each test starts from a mask
  // that has already been drawn.
  HollowMaskTest() {
    holder_ = MakeBox("Holder", canvas_, {0, 0}, {100, 50});
    mask_ = MakeBox("Mask", holder_, {0, 0}, {40, 20})->AddComponent<RectTransformHollowMask>();
    mask_->SetColor(Color(0, 0, 0, 0.75f));
    Frames(1);
  }
  // Counts the rebuilds of the latest pass, not a running total, so it has to be read right after
  // the frame in question.
  int Rebuilds() { return CanvasUpdateRegistry::Get(player()).lastMeshRebuilds(); }

  GameObject* holder_;
  RectTransformHollowMask* mask_;
};

}  // namespace

TEST_F(HollowMaskTest, FrameOfFourQuadsAroundTheHole) {
  EXPECT_FALSE(mask_->raycastTarget());
  const auto& v = mask_->meshVertices();
  // Four quads of 4 vertices and 6 indices each; vertices are not shared between neighbouring
  // quads.
  ASSERT_EQ(v.size(), 16u);
  ASSERT_EQ(mask_->meshIndices().size(), 24u);
  // Bottom quad: canvas bottom-left, hole bottom-left, hole bottom-right, canvas bottom-right.
  const Vector3 bottom[] = {{-100, -50, 0}, {-20, -10, 0}, {20, -10, 0}, {100, -50, 0}};
  const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].position.x, bottom[i].x, 1e-3f) << i;
    EXPECT_NEAR(v[i].position.y, bottom[i].y, 1e-3f) << i;
    EXPECT_EQ(v[i].uv0, uvs[i]);
    // An alpha of 0.75 * 255 = 191.25 is stored as 191.
    EXPECT_EQ(v[i].color, Color32(0, 0, 0, 191));
  }
  const std::vector<std::uint32_t> firstQuad(mask_->meshIndices().begin(), mask_->meshIndices().begin() + 6);
  EXPECT_EQ(firstQuad, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  // 20000 - 800 = 19200. Quads that overlapped at the corners would add up to more, and a gap
  // would give less.
  EXPECT_NEAR(MeshArea(*mask_), 200 * 100 - 40 * 20, 0.5f) << "the canvas outside the hole, once";
  EXPECT_TRUE(mask_->hasLayoutCache());
}

TEST_F(HollowMaskTest, HoleEqualToTheCanvasLeavesNothingVisible) {
  // Stretched over the whole canvas, so hole and canvas corners coincide: the 16 vertices are
  // still made, but the quads have no area.
  auto* full = MakeRect("Full", canvas_, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<RectTransformHollowMask>();
  Frames(1);
  ASSERT_EQ(full->meshVertices().size(), 16u);
  EXPECT_NEAR(MeshArea(*full), 0, 1e-3f);
}

TEST_F(HollowMaskTest, OutsideAnyCanvasDrawsNothing) {
  auto* lone = GameObject::CreateWithRect("Lone")->AddComponent<RectTransformHollowMask>();
  // Called directly, since the object is under no canvas that would ask it to rebuild.
  lone->UpdateGeometry();
  EXPECT_TRUE(lone->meshVertices().empty());
  EXPECT_FALSE(lone->hasLayoutCache());
  // A zero scale leaves no local space to map the canvas into.
  mask_->transform()->SetLocalScale({0, 0, 1});
  // The mask had a mesh and a cache from the constructor's frame, so this also shows that both are
  // dropped and no old frame stays on screen.
  mask_->UpdateGeometry();
  EXPECT_TRUE(mask_->meshVertices().empty());
  EXPECT_FALSE(mask_->hasLayoutCache());
}

TEST_F(HollowMaskTest, PerFrameCheckRebuildsOnlyWhenTheLayoutMoved) {
  auto* canvas = canvas_->GetComponent<Canvas>();
  const struct {
    const char* what;
    std::function<void()> change;
    int rebuilds;
  } cases[] = {
      {"unchanged", [] {}, 0},
      {"ancestor moved",
       [&] {
         holder_->rectTransform()->SetAnchoredPosition({30, 5});
       },
       1},
      {"change below 1e-10",
       [&] {
         // The next float after 30, about 2e-6 away. That is above 1e-10 itself, but its square,
         // about 4e-12, is below, so the check treats the layout as unmoved.
         holder_->rectTransform()->SetAnchoredPosition({30.000002f, 5});
       },
       0},
      {"canvas resized", [&] { canvas->SetScaleFactor(2); }, 1},
      {"unchanged again", [] {}, 0},
  };
  // The cases build on each other: each starts from the layout the one before it left, so their
  // order matters.
  for (const auto& c : cases) {
    c.change();
    Frames(1);
    EXPECT_EQ(Rebuilds(), c.rebuilds) << c.what;
  }
  // After the move the hole sits at the holder's place, in the canvas's units at scale 2.
  std::array<Vector3, 4> hole;
  // Compared in world space, because the vertices are relative to the mask and would look the same
  // after a move. Vertex 1 is the hole's bottom-left corner, as is world corner 0.
  mask_->rectTransform()->GetWorldCorners(hole);
  const auto& v = mask_->meshVertices();
  const Vector3 holeBottomLeft = mask_->transform()->TransformPoint(v[1].position);
  EXPECT_NEAR(holeBottomLeft.x, hole[0].x, 1e-3f);
  EXPECT_NEAR(holeBottomLeft.y, hole[0].y, 1e-3f);
  // At (30, 5) the hole spans x 10 to 50 and just fits into the canvas's half width of 50, so its
  // full 800 units come off the 5000.
  EXPECT_NEAR(MeshArea(*mask_), 100 * 50 - 40 * 20, 0.5f) << "a 100 x 50 canvas at scale 2";
}

TEST_F(HollowMaskTest, HoleShowsTheImageBeneathAndClicksPassThrough) {
  // Beneath the mask: a green backdrop and, in the hole, a button.
  auto* backdrop = MakeRect("Backdrop", canvas_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop->AddComponent<Image>()->SetColor(Color::green());
  // Later siblings draw on top, and the holder was added first by the constructor; the indices 0,
  // 1 and 2 move these objects beneath the mask.
  backdrop->transform()->SetSiblingIndex(0);
  auto* buttonGo = MakeBox("Button", canvas_, {0, 0}, {40, 20});
  buttonGo->AddComponent<Image>()->SetColor(Color::blue());
  buttonGo->transform()->SetSiblingIndex(1);
  int clicks = 0;
  buttonGo->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Centred at screen point (170, 80), well outside the hole, so it is hidden from view yet must
  // still be clickable.
  auto* covered = MakeBox("Covered", canvas_, {70, 30}, {30, 20});
  covered->AddComponent<Image>();
  covered->transform()->SetSiblingIndex(2);
  int coveredClicks = 0;
  covered->AddComponent<Button>()->onClick.AddListener([&] { ++coveredClicks; });
  // Opaque instead of 0.75, so that covered pixels are pure black with nothing beneath blended in.
  mask_->SetColor(Color::black());
  SyntheticInput input(*MakeEventSystem());
  Frames(1);

  EXPECT_EQ(Pixel(100, 50), Color32(0, 0, 255, 255)) << "the button shows through the hole";
  // Just inside the hole's lower-left corner at (80, 40), while (100, 35) lies 5 pixels below its
  // bottom edge; together they pin down where the hole ends.
  EXPECT_EQ(Pixel(82, 42), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(10, 10), Color32(0, 0, 0, 255)) << "the mask covers the rest";
  EXPECT_EQ(Pixel(100, 35), Color32(0, 0, 0, 255)) << "just below the hole";
  EXPECT_EQ(Pixel(170, 80), Color32(0, 0, 0, 255)) << "the covered button is hidden";

  input.Click({100, 50});
  input.Click({170, 80});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(coveredClicks, 1) << "the mask never takes the pointer";
}
