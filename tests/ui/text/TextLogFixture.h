#pragma once
// A 200 x 100 screen with a 100 x 100 scroll view in its middle over a content column, for the
// log views: a UI text whose preferred height is its line count times `LineText::k`, so block
// heights follow from the text alone, and a scroll view that records what is written to its
// vertical normalised position.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/UIFixture.h"

namespace text_log_test {

class LineText : public engine::Text {
 public:
  static inline float k = 20;
  std::string_view TypeName() const override { return "LineText"; }
  float preferredHeight() const override {
    if (text().empty()) return 0;
    return k * static_cast<float>(1 + std::count(text().begin(), text().end(), '\n'));
  }
};
inline const bool kLineTextRegistered = engine::ComponentRegistry::Register<LineText>("LineText");

class WatchedScrollRect : public engine::ScrollRect {
 public:
  std::string_view TypeName() const override { return "WatchedScrollRect"; }
  std::vector<float> verticalWrites;

 protected:
  void SetNormalizedAxis(float value, int axis) override {
    if (axis == 1) verticalWrites.push_back(value);
    ScrollRect::SetNormalizedAxis(value, axis);
  }
};

class TextLogFixture : public testing_support::UIFixture {
 protected:
  TextLogFixture() {
    LineText::k = 20;
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
    view_ = MakeBox("View", canvas_, {}, {100, 100});
    view_->AddComponent<engine::Image>();
    content_ = MakeRect("Content", view_, {0, 1}, {1, 1}, {}, {0, 0}, {0.5f, 1});
    scroll_ = view_->AddComponent<WatchedScrollRect>();
    scroll_->content = engine::Ptr<engine::RectTransform>(content_->rectTransform());
    scroll_->horizontal = false;
    // Only what the view writes moves the content.
    scroll_->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll_->inertia = false;
  }
  // An inactive block template hung from the top middle of its parent, so that local (0, 0) is
  // anchored (0, 0) and (0, y - h) stacks blocks downwards.
  engine::GameObject* MakeBlockTemplate() {
    auto* go = MakeRect("Block", nullptr, {0.5f, 1}, {0.5f, 1}, {}, {0, 0}, {0.5f, 1});
    go->AddComponent<LineText>();
    go->SetActive(false);
    return go;
  }
  float contentY() const { return content_->rectTransform()->anchoredPosition().y; }
  void SetContentHeight(float h) { content_->rectTransform()->SetSizeDelta({0, h}); }

  engine::GameObject* canvas_;
  engine::EventSystem* es_;
  engine::GameObject* view_;
  engine::GameObject* content_;
  WatchedScrollRect* scroll_;
};

}  // namespace text_log_test
