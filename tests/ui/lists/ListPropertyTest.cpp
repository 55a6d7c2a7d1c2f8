// Random updates, count changes, drags, flings, scrollbar jumps and scroll-tos on two lists side
// by side: the list as built, and the same list whose full pass is the plain walk over every
// data index. At every frame's end both have made the same bindings in the same order, and each
// holds every item in exactly one place, shown exactly on the visible slots.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "ListFixture.h"

using namespace lists_test;

namespace {

struct RandomRun {
  Layout layout;
  bool paged;
  unsigned seed;
};

class ListPropertyTest : public ListFixture, public ::testing::WithParamInterface<RandomRun> {};

// One list under test with its bind log.
template <class List>
struct Side {
  Side(SuperScrollView* v, int& count, bool varied) : view(v), list(v) {
    view->pageSize = 12;
    list.SetItemCountFunc([&count] { return count; });
    list.SetUpdateFunc(typename List::UpdateFunc([this](int i, Item item) {
      binds.push_back(i);
      EXPECT_EQ(item->dataIndex, i);
    }));
    if (varied) list.SetItemSizeFunc([](int i) { return Vector2{20.0f + (i * 37) % 45, 15.0f + (i * 53) % 40}; });
  }
  SuperScrollView* view;
  List list;
  std::vector<int> binds;
};

std::vector<int> ShownOf(const auto& list) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(list.managedItems.size()); ++i)
    if (list.managedItems[i].item) out.push_back(i);
  return out;
}

template <class Fast, class Plain>
void RunRandom(const RandomRun& run, auto makeView, auto frames, auto check) {
  int count = 40;
  std::mt19937 rng(run.seed);
  // Both views at the same place, so that their moves round alike (no pointer is used here).
  Side<Fast> fast(makeView(Vector2{0, 0}), count, run.seed % 2 == 0);
  Side<Plain> plain(makeView(Vector2{0, 0}), count, run.seed % 2 == 0);
  auto both = [&](auto&& op) {
    op(fast.view, fast.list);
    op(plain.view, plain.list);
  };
  both([](SuperScrollView*, auto& l) { l.UpdateData(false); });
  frames(1);
  const bool vertical = (static_cast<int>(run.layout) & 1) != 0;
  std::set<int> offsets;  // windows the paged list went through
  for (int step = 0; step < 250; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 9)(rng);
    const float amount = std::uniform_real_distribution<float>(-1, 1)(rng);
    const int target = std::uniform_int_distribution<int>(-5, count + 5)(rng);
    switch (op) {
      case 0:  // the data changes
        count = std::uniform_int_distribution<int>(0, 60)(rng);
        [[fallthrough]];
      case 1: {
        const bool full = amount > 0, now = amount > 0.5f || amount < -0.5f;
        both([&](SuperScrollView*, auto& l) { full ? l.UpdateData(now) : l.UpdateDataIncrementally(now); });
        break;
      }
      case 2:
      case 3:
      case 4: {  // a drag step, small or past the whole view
        const float d = amount * (op == 4 ? 400.0f : 30.0f);
        both([&](SuperScrollView* v, auto&) {
          Vector2 at = v->content->anchoredPosition();
          (vertical ? at.y : at.x) += d;
          v->DoSetContentAnchoredPosition(at);
        });
        break;
      }
      case 5:  // a fling
        both([&](SuperScrollView* v, auto&) {
          v->SetVelocity(vertical ? Vector2{0, amount * 3000} : Vector2{amount * 3000, 0});
        });
        break;
      case 6:  // a scrollbar jump
        both([&](SuperScrollView* v, auto&) {
          vertical ? v->SetVerticalNormalizedPosition(amount * 0.6f + 0.5f)
                   : v->SetHorizontalNormalizedPosition(amount * 0.6f + 0.5f);
        });
        break;
      case 7:
        both([&](SuperScrollView*, auto& l) { l.ScrollTo(target); });
        break;
      default:  // time passes
        break;
    }
    frames(1);
    ASSERT_EQ(fast.binds, plain.binds) << "step " << step << " op " << op;
    check(fast.list, fast.view, step);
    check(plain.list, plain.view, step);
    ASSERT_EQ(ShownOf(fast.list), ShownOf(plain.list)) << "step " << step;
    ASSERT_EQ(fast.view->content->anchoredPosition(), plain.view->content->anchoredPosition());
    if constexpr (requires { fast.list.startOffset; }) {
      ASSERT_EQ(fast.list.startOffset, plain.list.startOffset);
      offsets.insert(fast.list.startOffset);
    }
  }
  if constexpr (requires { fast.list.startOffset; }) {
    EXPECT_GT(offsets.size(), 2u) << "the window moved";
  }
}

TEST_P(ListPropertyTest, MatchesThePlainPassAndKeepsEveryItemInOnePlace) {
  const RandomRun run = GetParam();
  auto makeView = [&](Vector2 at) { return MakeView({100, 150}, run.layout, {40, 30}, 3, at); };
  auto frames = [&](int n) { Frames(n); };
  auto check = [&](auto& list, SuperScrollView* view, int step) {
    if (list.willUpdateData != 0) return;  // moves wait for the pending update
    std::set<const SuperScrollItem*> seen;
    int shown = 0;
    for (int i = 0; i < static_cast<int>(list.managedItems.size()); ++i) {
      const auto& slot = list.managedItems[i];
      const bool visible = list.IsVisible(i);
      ASSERT_EQ(static_cast<bool>(slot.item), visible)
          << "slot " << i << " step " << step << " critical " << list.criticalItemIndex[0] << ","
          << list.criticalItemIndex[1] << "," << list.criticalItemIndex[2] << "," << list.criticalItemIndex[3]
          << " shown " << ::testing::PrintToString(ShownOf(list)) << " count " << list.dataCount;
      if (!slot.item) continue;
      ++shown;
      EXPECT_TRUE(seen.insert(slot.item.get()).second) << "an item in two slots";
      EXPECT_EQ(slot.item->RectTrans->parent(), view->content->transform());
      EXPECT_EQ(slot.item->dataIndex, list.DataIndexOf(i)) << "slot " << i << " step " << step;
    }
    EXPECT_EQ(view->content->transform()->childCount(), shown) << "step " << step;
    ASSERT_NE(list.poolObject(), nullptr);
    EXPECT_EQ(static_cast<std::size_t>(list.poolObject()->transform()->childCount()), list.itemPool->idleCount());
    EXPECT_LE(list.itemPool->idleCount(), 3u);
  };
  if (run.paged)
    RunRandom<Open<SuperScrollRectEx<TestItem>>, Open<PlainPass<SuperScrollRectEx<TestItem>>>>(run, makeView, frames,
                                                                                               check);
  else
    RunRandom<Open<SuperScrollRect<TestItem>>, Open<PlainPass<SuperScrollRect<TestItem>>>>(run, makeView, frames,
                                                                                           check);
}

std::vector<RandomRun> Runs() {
  std::vector<RandomRun> runs;
  for (Layout layout :
       {Layout::Vertical, Layout::Horizontal, Layout::VerticalThenHorizontal, Layout::HorizontalThenVertical})
    for (bool paged : {false, true})
      for (unsigned seed : {1u, 2u, 3u, 4u}) runs.push_back({layout, paged, seed});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Random, ListPropertyTest, ::testing::ValuesIn(Runs()));

}  // namespace
