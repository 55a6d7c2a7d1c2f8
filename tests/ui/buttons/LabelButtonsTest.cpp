// The selectable tab button's looks, the label buttons' enable switches and the slider's drag
// start and end.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/SyntheticInput.h"
#include "support/UIFixture.h"
#include "ui/buttons/MSlider.h"
#include "ui/buttons/SelectedButton.h"
#include "ui/buttons/TextImageButton.h"
#include "ui/buttons/TmpButton.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Builds tab, image and rich-text buttons and a slider on a canvas, and checks how they look and
// react when switched, clicked or dragged. Two parameterised suites share this fixture: one runs a
// tab through its sprite and size settings, the other runs a button through enabled states and
// colours. The remaining tests leave out an image or label, or send synthetic pointer input. Boxes
// are centred on the screen point (100, 50), from which the pointer positions are worked out.
class LabelButtonsTest : public UIFixture {
 protected:
  LabelButtonsTest() { canvas_ = MakeCanvas(); }
  // The rectangle of w by h is what the sprite's native size comes from; the 64 x 64 texture only
  // has to be large enough to hold it.
  static std::shared_ptr<Sprite> MakeSprite(float w, float h) {
    return Sprite::Create(std::make_shared<Texture2D>(64, 64), {0, 0, w, h}, {0.5f, 0.5f});
  }
  GameObject* canvas_;
};

// The flags choose whether the tab has its own sprites, whether its two sizes are left equal, and
// whether native sizing is turned off. Equal sizes count as no size having been set.
struct SelectedCase {
  const char* name;
  bool sprites, equalSizes, dontSetNativeSize;
};
class SelectedButtonLook : public LabelButtonsTest, public ::testing::WithParamInterface<SelectedCase> {};

TEST_P(SelectedButtonLook, AppliesSpriteScaleSizeAndFontSize) {
  const auto c = GetParam();
  auto* go = MakeBox("Tab", canvas_, {}, {50, 30});
  auto* image = go->AddComponent<Image>();
  // The original sprite is 10 x 10 in a box of 50 x 30, so a change to native size shows even when
  // the tab has no sprites of its own.
  const auto original = MakeSprite(10, 10);
  image->SetSprite(original);
  auto* label = MakeBox("Label", go, {}, {50, 30})->AddComponent<Text>();
  auto* tab = go->AddComponent<SelectedButton>();
  tab->SetTargetGraphic(image);
  tab->TextBtn = label;
  const auto on = MakeSprite(32, 16), off = MakeSprite(20, 12);
  if (c.sprites) {
    tab->SelectedSprite = on;
    tab->UnSelectedSprite = off;
  }
  tab->SelectedScale = {1.5f, 2};
  tab->SelectedFontSize = 30;
  tab->UnSelectedFontSize = 20;
  if (!c.equalSizes) {
    tab->SelectedSize = {80, 40};
    tab->UnSelectedSize = {60, 30};
  }
  tab->DontSetNativeSize = c.dontSetNativeSize;

  tab->SetIsSelected(true);
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_FALSE(tab->enabled());  // a selected tab takes no clicks
  EXPECT_EQ(image->sprite(), c.sprites ? on : original);
  // The scale setting has two components, so applying it writes 0 to z.
  EXPECT_EQ(go->transform()->localScale(), (Vector3{1.5f, 2, 0}));
  EXPECT_EQ(label->fontSize(), 30);
  const Vector2 nativeOn = c.sprites ? Vector2{32, 16} : Vector2{10, 10};
  // Differing sizes win whatever the native-size flag says. With equal sizes the flag leaves the
  // box at 50 x 30; without it the image's current sprite decides, 32 x 16 for the selected sprite
  // or 10 x 10 for the original.
  const Vector2 expected = !c.equalSizes ? Vector2{80, 40} : c.dontSetNativeSize ? Vector2{50, 30} : nativeOn;
  EXPECT_EQ(go->rectTransform()->sizeDelta(), expected);

  tab->SetIsSelected(false);
  EXPECT_TRUE(tab->enabled());
  EXPECT_EQ(image->sprite(), c.sprites ? off : original);
  EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 0}));
  EXPECT_EQ(label->fontSize(), 20);
  const Vector2 nativeOff = c.sprites ? Vector2{20, 12} : Vector2{10, 10};
  // The same order of choice applies on the way back. With equal sizes and the flag set, the box
  // still has its first size, because neither switch touched it.
  const Vector2 back = !c.equalSizes ? Vector2{60, 30} : c.dontSetNativeSize ? Vector2{50, 30} : nativeOff;
  EXPECT_EQ(go->rectTransform()->sizeDelta(), back);
}

// The eight cases are the full set of combinations of the three flags.
INSTANTIATE_TEST_SUITE_P(Cases, SelectedButtonLook,
                         ::testing::Values(SelectedCase{"SpritesEqualSizes", true, true, false},
                                           SelectedCase{"SpritesEqualSizesNoNative", true, true, true},
                                           SelectedCase{"SpritesOwnSizes", true, false, false},
                                           SelectedCase{"SpritesOwnSizesNoNative", true, false, true},
                                           SelectedCase{"NoSpritesEqualSizes", false, true, false},
                                           SelectedCase{"NoSpritesEqualSizesNoNative", false, true, true},
                                           SelectedCase{"NoSpritesOwnSizes", false, false, false},
                                           SelectedCase{"NoSpritesOwnSizesNoNative", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelButtonsTest, SelectedButtonWithoutATargetImageSkipsSpriteAndNativeSize) {
  auto* go = MakeBox("Tab", canvas_, {}, {50, 30});
  auto* tab = go->AddComponent<SelectedButton>();
  tab->SelectedSprite = MakeSprite(32, 16);
  tab->UnSelectedSprite = MakeSprite(20, 12);
  tab->SelectedFontSize = 30;  // no label either
  tab->SetIsSelected(true);
  EXPECT_FALSE(tab->enabled());
  EXPECT_EQ(go->rectTransform()->sizeDelta(), (Vector2{50, 30}));
  // The z of 1 proves that the scale was not written, since writing it would have left z at 0 as
  // in the cases above.
  EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));  // equal scales: left alone
}

TEST_F(LabelButtonsTest, AFlattenedTabStillTakesClicks) {
  auto* es = MakeEventSystem();
  auto* go = MakeBox("Tab", canvas_, {}, {50, 30});
  auto* tab = go->AddComponent<SelectedButton>();
  tab->SetTargetGraphic(go->AddComponent<Image>());
  // This differs from the unselected scale, so that switching the tab off really writes a scale
  // and flattens z.
  tab->SelectedScale = {1.2f, 1.2f};
  tab->SetIsSelected(false);  // scale (1, 1, 0): the z axis is flattened
  int clicks = 0;
  tab->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  // The click lands 20 to the right of the centre, within the half width of 25. A z scale of 0
  // makes the transform's matrix impossible to invert, so the hit test must not depend on
  // inverting it.
  SyntheticInput(*es).Click({100 + 20, 50});
  EXPECT_EQ(clicks, 1);
}

// An empty given colour asks for the default, which is white when enabled and half grey when
// disabled.
struct ColorCase {
  const char* name;
  bool enabled;
  Color given, expected;
};
class EnabledWithColor : public LabelButtonsTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(EnabledWithColor, ColoursBothImagesAndSwitchesTheButton) {
  const auto c = GetParam();
  auto* go = MakeBox("Btn", canvas_, {}, {50, 30});
  auto* target = go->AddComponent<Image>();
  auto* mine = MakeBox("Icon", go, {}, {10, 10})->AddComponent<Image>();
  auto* button = go->AddComponent<TextImageButton>();
  button->SetTargetGraphic(target);
  button->MyImage = mine;
  button->SetEnabledWithColor(c.enabled, c.given);
  EXPECT_EQ(button->enabled(), c.enabled);
  EXPECT_EQ(target->color(), c.expected);
  EXPECT_EQ(mine->color(), c.expected);
}
// The last case is disabled and has a colour of its own: the given colour wins over the grey,
// alpha included.
INSTANTIATE_TEST_SUITE_P(Cases, EnabledWithColor,
                         ::testing::Values(ColorCase{"DisabledDefault", false, {}, {0.5f, 0.5f, 0.5f, 1}},
                                           ColorCase{"EnabledDefault", true, {}, {1, 1, 1, 1}},
                                           ColorCase{"GivenColour", false, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelButtonsTest, EnabledWithColorWithoutTargetOrOwnImage) {
  auto* go = MakeBox("Btn", canvas_, {}, {50, 30});
  auto* mine = MakeBox("Icon", go, {}, {10, 10})->AddComponent<Image>();
  auto* button = go->AddComponent<TextImageButton>();
  button->MyImage = mine;
  // The target image is needed for any colouring, so the icon stays white although it is set. The
  // button is still switched off.
  button->SetEnabledWithColor(false);
  EXPECT_FALSE(button->enabled());
  EXPECT_EQ(mine->color(), (Color{1, 1, 1, 1}));  // no target image: nothing is coloured

  auto* target = go->AddComponent<Image>();
  button->SetTargetGraphic(target);
  // The reverse case: the button's own image may be missing, and the target is still coloured.
  button->MyImage = nullptr;
  button->SetEnabledWithColor(false);
  EXPECT_EQ(target->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(LabelButtonsTest, TmpButtonLabelIsTheRichTextType) {
  auto* go = MakeBox("Btn", canvas_, {}, {50, 30});
  auto* button = go->AddComponent<TmpButton>();
  button->TextBtn = MakeBox("Label", go, {}, {50, 30})->AddComponent<RichText>();
  // Comparing the type's name shows that the label field holds the rich-text component and not the
  // plain Text used by the tab above.
  EXPECT_EQ(button->TextBtn->TypeName(), "RichText");
  button->SetEnabled(false);
  EXPECT_FALSE(button->enabled());
}

TEST_F(LabelButtonsTest, SliderReportsDragStartAndEndWithItsValue) {
  auto* es = MakeEventSystem();
  auto* go = MakeBox("Slider", canvas_, {}, {100, 20});  // screen x 50..150
  go->AddComponent<Image>();
  auto* fillArea = MakeRect("Fill", go, {0, 0}, {1, 1}, {}, {});
  auto* slider = go->AddComponent<MSlider>();
  slider->SetFillRect(fillArea->rectTransform());
  int starts = 0;
  std::vector<float> ends;
  slider->onDragStart = [&] { ++starts; };
  slider->onDragEnd = [&](float v) { ends.push_back(v); };
  Frames(1);
  SyntheticInput pointer(*es);
  // The press alone reports the start of the drag. The end must wait for the release, so ends is
  // still empty.
  pointer.Press({75, 50});
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(ends.empty());
  // The slider spans x 50 to 150, so 125 is (125 - 50) / 100 = 0.75 of the way along. The move
  // takes five steps, and none of them may report another start.
  pointer.MoveTo({125, 50}, 5);
  pointer.Release();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(ends[0], 0.75f);
  EXPECT_EQ(starts, 1);
}

}  // namespace
