// Trigger buttons as drag sources and drop targets: attach on entry, detach on exit, drops only
// from drag sources, and no click after a drag.
#include <gtest/gtest.h>

#include "ButtonFixture.h"

using namespace engine;
using buttons_test::ButtonFixture;
using buttons_test::Events;

namespace {

class TriggerButtonDragTest : public ButtonFixture {
 protected:
  TriggerButtonDragTest() {
    source_ = MakeTrigger("S", {-60, 0});
    target_ = MakeTrigger("T", {60, 0});
    source_->SetOnBeginDragDel([this] { events_.push_back("S:begin"); });
    source_->OnEndDragDel = [this](PointerEventData&) { events_.push_back("S:enddrag"); };
    source_->OnPointerClickDel = [this](PointerEventData&) { events_.push_back("S:raw"); };
    target_->OnDropItemIndex = 7;
    target_->SetOnDropDel(
        [this](GameObject* go, int i) { events_.push_back("drop:" + Name(go) + ":" + std::to_string(i)); });
    target_->OnDragAttach = [this](GameObject* go, int i) {
      events_.push_back("attach:" + Name(go) + ":" + std::to_string(i));
    };
    Frames(1);
  }
  static std::string Name(GameObject* go) { return go ? go->name() : "null"; }
  TriggerButton* source_;
  TriggerButton* target_;
};

TEST_F(TriggerButtonDragTest, SetterMakesSourceAndTarget) {
  EXPECT_TRUE(source_->CanDrag);
  EXPECT_TRUE(target_->CanDrop);
  source_->SetOnBeginDragDel(nullptr);
  target_->SetOnDropDel(nullptr);
  EXPECT_FALSE(source_->CanDrag);
  EXPECT_FALSE(target_->CanDrop);
}

TEST_F(TriggerButtonDragTest, DragOverATargetAttachesDetachesAndDrops) {
  input_->Press(Screen({-60, 0}));
  input_->MoveTo(Screen({0, 0}), 4);  // out of the source, past the threshold
  EXPECT_EQ(events_, (Events{"S:begin"}));
  input_->MoveTo(Screen({60, 0}), 2);
  EXPECT_EQ(events_.back(), "attach:T:7");
  input_->MoveTo(Screen({60, 40}), 2);  // off the target
  EXPECT_EQ(events_.back(), "attach:null:7");
  input_->MoveTo(Screen({60, 0}), 2);
  input_->Release(Screen({60, 0}));
  // Release order: pointer up (no click: a drag is in progress), drop, end of drag.
  EXPECT_EQ(events_, (Events{"S:begin", "attach:T:7", "attach:null:7", "attach:T:7", "drop:T:7", "S:enddrag"}));
  EXPECT_EQ(Count("S:once"), 0);
  EXPECT_EQ(Count("S:raw"), 0);
}

TEST_F(TriggerButtonDragTest, ADragEndedBackOnTheSourceIsNoClick) {
  input_->Press(Screen({-60, 0}));
  input_->MoveTo(Screen({-60, 15}), 3);
  input_->MoveTo(Screen({-60, 0}), 3);
  input_->Release(Screen({-60, 0}));
  EXPECT_EQ(events_, (Events{"S:begin", "S:enddrag"}));
}

TEST_F(TriggerButtonDragTest, ASourceOverItselfGetsNoAttachOnEntryButOneOnExit) {
  source_->OnDragAttach = [this](GameObject* go, int) { events_.push_back("self:" + Name(go)); };
  source_->CanDrop = true;
  input_->Press(Screen({-60, 0}));
  input_->MoveTo(Screen({0, 0}), 4);    // leaves itself while dragging
  input_->MoveTo(Screen({-60, 0}), 4);  // comes back over itself
  input_->Release(Screen({-60, 0}));
  EXPECT_EQ(Count("self:null"), 1);
  EXPECT_EQ(Count("self:S"), 0);
}

TEST_F(TriggerButtonDragTest, OnlyADragSourceAttachesOrDrops) {
  auto* plain = MakeTrigger("P", {0, 30});  // a trigger button, but no drag source
  Frames(1);
  input_->Press(Screen({0, 30}));
  input_->MoveTo(Screen({60, 0}), 4);
  input_->Release(Screen({60, 0}));
  EXPECT_TRUE(events_.empty()) << events_.front();
  EXPECT_FALSE(plain->CanDrag);
}

TEST_F(TriggerButtonDragTest, RawClickReachesOnlyANonDraggableButton) {
  input_->Click(Screen({-60, 0}));
  EXPECT_EQ(events_, (Events{"S:once"}));
  target_->OnPointerClickDel = [this](PointerEventData&) { events_.push_back("T:raw"); };
  Hold(1000);
  input_->Click(Screen({60, 0}));
  // Pointer up (the single click) comes before the raw click.
  EXPECT_EQ(events_, (Events{"S:once", "T:once", "T:raw"}));
}

TEST_F(TriggerButtonDragTest, DragEventsStopAfterALongPressUnlessAllowed) {
  int drags = 0;
  source_->OnDragDel_Pure = [&] { ++drags; };
  input_->Press(Screen({-60, 0}));
  Hold(900);
  input_->MoveTo(Screen({0, 0}), 4);
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(Count("S:begin"), 0);  // begin drag is not delivered after a long press
  source_->ForbiddenLongPress = true;
  input_->MoveTo(Screen({10, 0}), 2);
  EXPECT_EQ(drags, 2);
  input_->Release(Screen({10, 0}));
  EXPECT_EQ(Count("S:long"), 1);
  EXPECT_EQ(Count("S:end"), 1);
}

}  // namespace
