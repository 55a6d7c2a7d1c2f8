// Interactive controls driven through the event system: buttons, colour states, toggles and
// groups, sliders, scrollbars and the input field's focus.
#include <array>

#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/SliderDirection.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "support/UIFixture.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Shared setup for the control tests. A box placed at {} has its centre at screen (100, 50), so a
// box offset by 50 in x is hit at (150, 50); the injected pointer positions below all follow from
// that.
class WidgetsTest : public UIFixture {
 protected:
  WidgetsTest() {
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
  }
  // Puts the control on a box with an Image of its own and makes that Image the graphic it tints.
  // T must offer SetTargetGraphic, or the template does not compile.
  template <class T>
  T* Widget(const char* name, Vector2 pos, Vector2 size) {
    auto* go = MakeBox(name, canvas_, pos, size);
    auto* img = go->AddComponent<Image>();
    auto* w = go->AddComponent<T>();
    w->SetTargetGraphic(img);
    return w;
  }
  GameObject* canvas_;
  EventSystem* es_;
};

}  // namespace

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractable) {
  auto* button = Widget<Button>("Button", {}, {60, 30});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  es_->InjectClick({100, 50});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  es_->InjectClick({100, 50});
  // Press skips the pointer but still obeys the interactable flag, so neither this call nor the
  // click before it may raise the count.
  button->Press();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The group sits on the canvas, above the button: it blocks the click although the button's own
  // flag is on again.
  auto* group = canvas_->AddComponent<CanvasGroup>();
  group->interactable = false;
  es_->InjectClick({100, 50});
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  button->SetEnabled(false);  // a disabled component takes no clicks
  es_->InjectClick({100, 50});
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(true);
  button->Press();
  // Two and no more: the clicks refused earlier were dropped, not kept back until the button was
  // enabled again.
  EXPECT_EQ(clicks, 2);
  // Listeners removed at run time stop; a listener added during a click runs from the next one.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] {
    ++clicks;
    button->onClick.AddListener([&] { clicks += 100; });
  });
  button->Press();
  // The listener added during this press must wait. Had it run at once, the count would be 103.
  EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetsTest, ColourTintFollowsPointerState) {
  auto* button = Widget<Button>("Button", {}, {60, 30});
  Frames(1);
  Graphic* g = button->targetGraphic();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  es_->InjectPointerMove({100, 50});
  // The state changes as soon as the event arrives, while the colour needs frames to catch up.
  // That is why states are checked straight after an injection and colours only after time has
  // passed.
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  Seconds(0.1);  // the fade duration
  EXPECT_EQ(g->transitionColor(), button->colors.highlightedColor);
  es_->InjectPointerDown({100, 50});
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  // Six frames make up the 0.1 s fade, so a frame is 1/60 s and three of them reach the midpoint
  // between the highlighted and pressed colours.
  Frames(3);  // half way through the fade
  Color half = Color::Lerp(button->colors.highlightedColor, button->colors.pressedColor, 0.5f);
  EXPECT_NEAR(g->transitionColor().r, half.r, 0.01f);
  Frames(3);
  EXPECT_EQ(g->transitionColor(), button->colors.pressedColor);
  es_->InjectPointerUp({100, 50});
  // Moving off the button while it is still interactable ends the highlight, so that enabling it
  // again at the end leads to the normal colour.
  es_->InjectPointerMove({5, 5});
  button->SetInteractable(false);
  // Game time stopped: the fade runs in real time all the same.
  Time::SetTimeScale(0);
  Seconds(0.2);
  // The time scale is global, so it goes back to 1 before the checks; otherwise later tests would
  // run with game time stopped.
  Time::SetTimeScale(1);
  EXPECT_EQ(g->transitionColor(), button->colors.disabledColor);
  EXPECT_EQ(g->color(), Color::white());  // the graphic's own colour is left alone
  // Instant without a duration.
  button->colors.fadeDuration = 0;
  button->SetInteractable(true);
  // No frame runs between the call and this check, so with a zero duration the colour has to be
  // set within SetInteractable itself.
  EXPECT_EQ(g->transitionColor(), button->colors.normalColor);
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn) {
  auto* group = canvas_->AddComponent<ToggleGroup>();
  auto* a = Widget<Toggle>("A", {-50, 0}, {30, 30});
  auto* b = Widget<Toggle>("B", {50, 0}, {30, 30});
  // The starting states are set before the toggles join the group and without notifying, so the
  // group begins with exactly A on and the list of changes begins empty.
  a->SetIsOnWithoutNotify(true);
  b->SetIsOnWithoutNotify(false);
  a->group = Ptr<ToggleGroup>(group);
  b->group = Ptr<ToggleGroup>(group);
  std::vector<bool> bChanges;
  b->onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
  Frames(1);
  es_->InjectClick({150, 50});  // B
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // One click gives B a single notification, even though the group also has to switch A off in the
  // same step.
  EXPECT_EQ(bChanges, std::vector<bool>{true});
  es_->InjectClick({150, 50});  // the last one on cannot be switched off
  EXPECT_TRUE(b->isOn());
  // From here on a click on the toggle that is on may leave the whole group off.
  group->allowSwitchOff = true;
  es_->InjectClick({150, 50});
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderValueFromPointerAndClamping) {
  auto* go = MakeBox("Slider", canvas_, {}, {100, 20});  // screen x 50..150
  go->AddComponent<Image>();
  auto* area = MakeRect("Fill Area", go, {0, 0}, {1, 1}, {}, {});
  auto* fill = MakeRect("Fill", area, {0, 0}, {0, 1}, {}, {});
  auto* slider = go->AddComponent<Slider>();
  slider->SetFillRect(fill->rectTransform());
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Frames(1);
  es_->InjectPointerDown({75, 50});
  // The press is (75 - 50) / 100 = 0.25 of the way along, which over the range 10 to 20 gives 10 +
  // 0.25 * 10 = 12.5. The fill shows the fraction, not the value, so its right anchor is 0.25.
  EXPECT_FLOAT_EQ(slider->value(), 12.5f);
  EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.25f);
  // The button is still down, so this move counts as a drag and goes on changing the value outside
  // the slider's box.
  es_->InjectPointerMove({200, 50});  // beyond the end: clamped to the maximum
  EXPECT_FLOAT_EQ(slider->value(), 20);
  es_->InjectPointerUp({200, 50});
  slider->SetWholeNumbers(true);
  slider->SetValue(13.6f);
  EXPECT_FLOAT_EQ(slider->value(), 14);
  // 13.6 was rounded to 14 first, and the fraction follows from the rounded value: (14 - 10) / (20
  // - 10) = 0.4.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->SetValueWithoutNotify(11);
  // The silent change to 11 must not reach the listener, so the last value seen is still 14.
  EXPECT_EQ(seen.back(), 14);
  slider->SetDirection(SliderDirection::RightToLeft);
  es_->InjectPointerDown({75, 50});
  // The same point now counts from the right: 1 - 0.25 = 0.75 gives 17.5, which whole numbers
  // round to 18.
  EXPECT_FLOAT_EQ(slider->value(), 18);
}

// A new direction moves the fill and the handle at once, with the value unchanged.
TEST_F(WidgetsTest, SliderDirectionChangeRedrawsFillAndHandle) {
  auto* go = MakeBox("Slider", canvas_, {}, {100, 20});
  auto* area = MakeRect("Fill Area", go, {0, 0}, {1, 1}, {}, {});
  auto* fill = MakeRect("Fill", area, {0, 0}, {0, 1}, {}, {})->rectTransform();
  auto* handle = MakeRect("Handle", area, {0, 0}, {0, 1}, {}, {})->rectTransform();
  auto* slider = go->AddComponent<Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetValue(0.25f);
  // Anchors as {min x, min y, max x, max y}.
  auto anchors = [](const RectTransform* r) {
    return std::array{r->anchorMin().x, r->anchorMin().y, r->anchorMax().x, r->anchorMax().y};
  };
  struct Case {
    SliderDirection direction;
    std::array<float, 4> fill, handle;
  };
  // The fill covers the track from its starting end up to the value and the handle is a line at
  // the value; reversed directions measure from 1, hence 1 - 0.25 = 0.75. The order matters: the
  // axis changes between the first two cases, so the old axis must return to 0..1, and LeftToRight
  // comes last so that it is a real change.
  const Case cases[] = {
      {SliderDirection::RightToLeft, {0.75f, 0, 1, 1}, {0.75f, 0, 0.75f, 1}},
      {SliderDirection::BottomToTop, {0, 0, 1, 0.25f}, {0, 0.25f, 1, 0.25f}},
      {SliderDirection::TopToBottom, {0, 0.75f, 1, 1}, {0, 0.75f, 1, 0.75f}},
      {SliderDirection::LeftToRight, {0, 0, 0.25f, 1}, {0.25f, 0, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    slider->SetDirection(c.direction);
    EXPECT_EQ(slider->direction(), c.direction);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // Exact comparison works here because 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(anchors(fill), c.fill);
    EXPECT_EQ(anchors(handle), c.handle);
  }
}

TEST_F(WidgetsTest, ScrollbarHandleFollowsValueSizeAndSteps) {
  auto* go = MakeBox("Bar", canvas_, {}, {100, 20});
  auto* area = MakeRect("Sliding Area", go, {0, 0}, {1, 1}, {}, {});
  auto* handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {}, {});
  handle->AddComponent<Image>();
  auto* bar = go->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->rectTransform());
  bar->SetSize(0.2f);
  bar->SetValue(0.5f);
  // The handle takes 0.2 of the track and the value moves it through the remaining 0.8: it starts
  // at 0.5 * 0.8 = 0.4 and ends at 0.6.
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin().x, 0.4f);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax().x, 0.6f);
  bar->SetValue(7);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax().x, 1);
  bar->SetDirection(SliderDirection::RightToLeft);
  // At value 1 the reversed bar has its handle at the left end. The check uses an absolute
  // tolerance, since EXPECT_FLOAT_EQ allows only a few units in the last place, which is next to
  // nothing around zero.
  EXPECT_NEAR(handle->rectTransform()->anchorMin().x, 0, 1e-6f);
  bar->numberOfSteps = 3;
  bar->SetValue(0.3f);
  // Three steps allow 0, 0.5 and 1. The value 0.3 is 0.6 of a step gap, so it goes to the nearer
  // 0.5.
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  // Dragging the handle moves the value with the pointer.
  bar->SetDirection(SliderDirection::LeftToRight);
  // Zero steps turns the snapping off, so the drag below can give any value.
  bar->numberOfSteps = 0;
  bar->SetValue(0);
  Frames(1);
  // The bar is 100 px wide and the handle 0.2 of it, 20 px, which leaves 80 px to travel. Pressing
  // the handle's middle must not move it; only the drag that follows counts.
  es_->InjectPointerDown({60, 50});  // on the handle (x 50..70)
  es_->InjectPointerMove({100, 50});
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);  // 40 px of 80 px travel
  es_->InjectPointerUp({100, 50});
}

TEST_F(WidgetsTest, InputFieldFocusTypingLimitAndEndEdit) {
  auto* field = Widget<InputField>("Input", {}, {120, 30});
  auto* label = MakeBox("Label", field->gameObject(), {}, {100, 20})->AddComponent<Text>();
  // The label and the hint lie over the middle of the field, where the click lands, so they are
  // kept out of hit testing and the field itself gets the click.
  label->SetRaycastTarget(false);
  auto* hint = MakeBox("Placeholder", field->gameObject(), {}, {100, 20})->AddComponent<Text>();
  hint->SetRaycastTarget(false);
  field->textComponent = Ptr<Text>(label);
  field->placeholder = Ptr<Graphic>(hint);
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  Frames(1);
  es_->InjectText("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  es_->InjectClick({100, 50});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(es_->currentSelectedGameObject(), field->gameObject());
  es_->InjectText("加载ab");
  es_->InjectText("cd");
  // The limit counts characters, not bytes: these four take 3 + 3 + 1 + 1 = 8 bytes in UTF-8. The
  // field is then full, and the second injection adds nothing.
  EXPECT_EQ(field->text(), "加载ab");  // four characters, never a split one
  EXPECT_EQ(label->text(), "加载ab");
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  es_->InjectClick({5, 5});  // elsewhere: focus lost
  EXPECT_FALSE(field->isFocused());
  // Losing focus ends the edit, and the listener gets the final text exactly once.
  EXPECT_EQ(ended, std::vector<std::string>{"加载ab"});
  EXPECT_EQ(es_->currentSelectedGameObject(), nullptr);
  field->SetText("");
  EXPECT_TRUE(hint->gameObject()->activeSelf());
}
