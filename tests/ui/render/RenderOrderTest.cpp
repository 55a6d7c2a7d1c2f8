// Render order components: the band of RenderSortCtrl and its saturation, the depth-to-order map,
// and MeshRenderOrder at creation and on editor validation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "support/UIFixture.h"
#include "ui/render/MeshRenderOrder.h"
#include "ui/render/RenderSortCtrl.h"

using namespace engine;

namespace {

// Checks how a sort order gets from a component's settings to the renderer beside it.
// RenderSortCtrl adds an offset to the base of its band, remembers the sum in m_lastSort and
// passes it on once its start has found a renderer; after that, a setter takes effect at once.
// MeshRenderOrder instead writes its layer and order when it wakes, and again only when OnValidate
// is called. The tests therefore run frames or toggle activation at chosen points to tell a stored
// order from an applied one.
class RenderOrderTest : public testing_support::UIFixture {};

TEST_F(RenderOrderTest, SortCtrlPlacesItsRendererInTheBandAtOnce) {
  auto* go = GameObject::Create("Role");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto* ctrl = go->AddComponent<RenderSortCtrl>();
  // The value held until a setter stores the first order.
  EXPECT_EQ(ctrl->m_lastSort, -999);
  ctrl->setSortType(SortOrderType::Role);
  ctrl->setSortOffset(25);
  // Before its start the component holds no renderer: it only remembers the order.
  EXPECT_EQ(ctrl->m_lastSort, 10025);
  EXPECT_EQ(renderer->sortingOrder, 0);
  Frames(1);
  // Start applies the remembered order, 10000 for the band plus 25.
  EXPECT_EQ(renderer->sortingOrder, 10025);
  ctrl->setSortType(SortOrderType::Upper);
  EXPECT_EQ(renderer->sortingOrder, 20025);
  EXPECT_EQ(ctrl->getRealSortOrder(), 20025);
  // Called without an argument, the setter names are overloads that read the value back.
  EXPECT_EQ(ctrl->setSortType(), SortOrderType::Upper);
  EXPECT_EQ(ctrl->setSortOffset(), 25);
}

TEST_F(RenderOrderTest, BandPlusOffsetSpillsOverAndSaturatesAt32Bits) {
  auto* go = GameObject::Create("Any");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto* ctrl = go->AddComponent<RenderSortCtrl>();
  Frames(1);
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    SortOrderType band;
    int offset;
    int expected;
  };
  const Case cases[] = {
      {SortOrderType::Role, 15000, 25000},  // past its band, into the next
      {SortOrderType::Overlay, -40000, -10000}, {SortOrderType::Overlay, kMax, kMax},
      {SortOrderType::Upper, kMax - 10, kMax},  {SortOrderType::Ground, kMin, kMin},
      {SortOrderType::GroundMax, 1, 10000},
  };
  for (const Case& c : cases) {
    // The band changes first, while the previous case's offset is still set, so sums in between
    // must saturate too: Upper is briefly combined with the offset kMax.
    ctrl->setSortType(c.band);
    ctrl->setSortOffset(c.offset);
    EXPECT_EQ(renderer->sortingOrder, c.expected) << static_cast<int>(c.band) << " + " << c.offset;
    EXPECT_EQ(ctrl->m_lastSort, c.expected);
  }
}

TEST_F(RenderOrderTest, SortCtrlWithoutRendererOnlyStoresTheOrder) {
  auto* ctrl = GameObject::Create("Bare")->AddComponent<RenderSortCtrl>();
  ctrl->setSortOffset(7);
  Frames(1);
  // Set after start found no renderer, so this covers the setter's path with an empty m_render;
  // 30000 + 7 is still stored.
  ctrl->setSortType(SortOrderType::Overlay);
  EXPECT_EQ(ctrl->m_lastSort, 30007);
  EXPECT_EQ(ctrl->m_render.get(), nullptr);
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0);
}

TEST(RenderSortCtrlDepth, GetSortByZMapsDepthToAnOffsetInsideABand) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float z, min, max;
    int expected;
  };
  // The place of z in the range is clamped to 0..1, multiplied by 999 and truncated. A reversed
  // range works the same way: (25 - 100) / (0 - 100) = 0.75 gives 749. An empty range, or a ratio
  // that is not a number, gives 0.
  const Case cases[] = {
      {50, 0, 100, 499},  // 499.5 truncated
      {-10, 0, 100, 0},   {250, 0, 100, 999}, {5, 3, 3, 0},     {0, 0, 100, 0},
      {100, 0, 100, 999}, {25, 100, 0, 749},  {nan, 0, 100, 0}, {inf, 0, 100, 999},
      {-inf, 0, 100, 0},  {5, -inf, inf, 0},  {nan, 3, 3, 0},   {5, 0, inf, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderSortCtrl::GetSortByZ(c.z, c.min, c.max), c.expected) << c.z << " in " << c.min << ".." << c.max;
  // With the range left to its defaults, the result is the same as for 0 to 100.
  EXPECT_EQ(RenderSortCtrl::GetSortByZ(50), 499);
}

TEST_F(RenderOrderTest, MeshRenderOrderAppliesAtCreationAndOnValidation) {
  const int layer = SortingLayer::Add("Effects", 3);
  auto* go = GameObject::Create("Mesh");
  go->AddComponent<MeshFilter>()->mesh = MeshFilter::Quad({1, 1});
  auto* renderer = go->AddComponent<MeshRenderer>();
  // Inactive, the way an editor-made object is filled in before it wakes.
  go->SetActive(false);
  auto* order = go->AddComponent<MeshRenderOrder>();
  order->SortingLayerId = layer;
  order->SortingOrder = 42;
  // Activation wakes the component, which reads the fields filled in above; on an active object it
  // would have woken inside AddComponent, before they were set.
  go->SetActive(true);
  EXPECT_EQ(renderer->sortingLayerID, layer);
  EXPECT_EQ(renderer->sortingOrder, 42);

  order->SortingOrder = 7;
  Frames(2);
  EXPECT_EQ(renderer->sortingOrder, 42);  // the player never re-applies
  order->OnValidate();
  EXPECT_EQ(renderer->sortingOrder, 7);
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0);
}

TEST_F(RenderOrderTest, MeshRenderOrderWithoutMeshRendererLogsAndReturns) {
  auto* go = GameObject::Create("Plain");
  auto* sprite = go->AddComponent<SpriteRenderer>();  // a renderer, but not a mesh renderer
  auto* order = go->AddComponent<MeshRenderOrder>();
  // The object is active, so the component wakes and logs during AddComponent; OnValidate below
  // logs a second time.
  EXPECT_EQ(log_.Count("MeshRenderOrder: no mesh renderer on 'Plain'"), 1);
  order->SortingOrder = 5;
  order->OnValidate();
  EXPECT_EQ(log_.Count("MeshRenderOrder: no mesh renderer on 'Plain'"), 2);
  EXPECT_EQ(sprite->sortingOrder, 0);
}

}  // namespace
