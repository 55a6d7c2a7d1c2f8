// Numbers as digit images: which sprite each slot shows for a table of values, slot counts, lead
// sprites and short sprite lists; the errors for absent and empty lists; the widget's Init forms;
// and the damage variant's prefix and centring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/Object.h"
#include "ui/widgets/Part_DmgImageShow.h"
#include "ui/widgets/Part_NumImageShow.h"

using namespace engine;
using namespace widgets_test;

namespace {

// Shows which sprite lands in which digit slot by turning a row of images into a list of sprite
// indexes, where -1 marks a hidden slot. The first tests call the static SetNumToSpriteList on
// loose slots; later ones go through Init, which also shows or hides the whole widget. The damage
// tests build on the same fixture and add a prefix image and horizontal positions, which are
// recentred over the images that are shown.
constexpr int kHidden = -1;

class NumImageShowTest : public WidgetFixture {
 protected:
  // The sprite index each slot shows, or kHidden; checks the slot's native size on the way.
  std::vector<int> Shows(const Part_NumImageShow::ImageList& slots, const Part_NumImageShow::SpriteList& sprites) {
    std::vector<int> shown;
    for (const auto& slot : slots) {
      if (!Shown(slot.get())) {
        shown.push_back(kHidden);
        continue;
      }
      int index = kHidden;
      // Sprites are matched by identity, so the index found is the digit that the slot displays.
      for (std::size_t i = 0; i < sprites.size(); ++i)
        if (slot->sprite() == sprites[i]) index = static_cast<int>(i);
      if (index != kHidden) {
        // The test sprites differ in width, 4 plus their index, so a slot that kept the size of an
        // earlier digit is caught. Digit 7 must measure 11 x 10.
        EXPECT_EQ(slot->rectTransform()->sizeDelta(), Vector2(4.0f + index, 10)) << "native size";
      }
      shown.push_back(index);
    }
    return shown;
  }
  int Errors(const std::string& text) const {
    int n = 0;
    // Only errors whose whole message equals the text are counted; the comparison adds 1 or 0.
    for (const auto& e : log_.entries()) n += e.message == text && e.type == LogType::Error;
    return n;
  }
};

TEST_F(NumImageShowTest, EachValueShowsItsDigitsInTheSlots) {
  // Digits fill the slots from the left and the rest are hidden. A lead needs an eleventh sprite,
  // index 10, and takes the first slot. Up to three digit slots cap the number, so 1234 becomes
  // 999. With four, the thousands part is clamped to the last sprite instead: 98765 gives 98,
  // shown as 9, then 765. In "lead with 12345" that part is 12 and the last sprite is the lead's
  // own, hence the second 10.
  const struct {
    const char* name;
    int slots, sprites;
    bool lead;
    int value;
    std::vector<int> shows;
  } cases[] = {
      {"one digit", 3, 10, false, 7, {7, kHidden, kHidden}},
      {"two digits", 3, 10, false, 42, {4, 2, kHidden}},
      {"three slots cap at 999", 3, 10, false, 1234, {9, 9, 9}},
      {"zero", 3, 10, false, 0, {0, kHidden, kHidden}},
      {"a negative value shows 0", 3, 10, false, -5, {0, kHidden, kHidden}},
      {"two slots", 2, 10, false, 42, {4, 2}},
      {"two slots cap at 99", 2, 10, false, 123, {9, 9}},
      {"one slot caps at 9", 1, 10, false, 42, {9}},
      {"four digits", 4, 10, false, 1234, {1, 2, 3, 4}},
      {"a thousands digit past 9 clamps", 4, 10, false, 98765, {9, 7, 6, 5}},
      {"lead with 12345", 5, 11, true, 12345, {10, 10, 3, 4, 5}},
      {"lead then one digit", 4, 11, true, 7, {10, 7, kHidden, kHidden}},
      {"lead with one slot after it caps at 9", 2, 11, true, 42, {10, 9}},
      {"lead without room after it", 1, 11, true, 42, {10}},
      {"lead asked without a lead sprite", 4, 10, true, 42, {4, 2, kHidden, kHidden}},
      {"lead sprite not asked for", 3, 11, false, 42, {4, 2, kHidden}},
      {"few sprites clamp to the last", 3, 5, false, 78, {4, 4, kHidden}},
      {"no slots", 0, 10, false, 42, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto slots = Slots(canvas_, c.slots);
    const auto sprites = Sprites(c.sprites);
    Part_NumImageShow::SetNumToSpriteList(c.value, &slots, &sprites, c.lead);
    EXPECT_EQ(Shows(slots, sprites), c.shows);
  }
  // Capping, clamping and even an empty row of slots are normal input and must not log an error.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
}

TEST_F(NumImageShowTest, HiddenSlotsComeBackForALongerNumber) {
  const auto slots = Slots(canvas_, 4);
  const auto sprites = Sprites(10);
  Part_NumImageShow::SetNumToSpriteList(7, &slots, &sprites, false);
  EXPECT_EQ(Shows(slots, sprites), (std::vector<int>{7, kHidden, kHidden, kHidden}));
  // This number needs all four slots, three of which were hidden by the 7, and its inner zero must
  // be drawn and not skipped.
  Part_NumImageShow::SetNumToSpriteList(2048, &slots, &sprites, false);
  EXPECT_EQ(Shows(slots, sprites), (std::vector<int>{2, 0, 4, 8}));
}

TEST_F(NumImageShowTest, AbsentOrEmptyListsLogAndShowNoStaleDigits) {
  const auto slots = Slots(canvas_, 3);
  const auto sprites = Sprites(10);
  // A valid 5 is shown first, so the checks can tell slots left alone from slots that were
  // cleared.
  Part_NumImageShow::SetNumToSpriteList(5, &slots, &sprites, false);
  Part_NumImageShow::SetNumToSpriteList(42, &slots, nullptr, false);
  Part_NumImageShow::SetNumToSpriteList(42, nullptr, &sprites, false);
  // Either missing list gives the same message, so the two calls add up to 2.
  EXPECT_EQ(Errors("numSpriteList == null || numImageList == null"), 2);
  EXPECT_EQ(Shows(slots, sprites), (std::vector<int>{5, kHidden, kHidden})) << "an absent list changes nothing";

  const Part_NumImageShow::SpriteList none;
  // An empty sprite list is treated differently from a missing one: it hides the slots, and asking
  // for a lead makes no difference.
  Part_NumImageShow::SetNumToSpriteList(42, &slots, &none, true);
  EXPECT_EQ(Errors("numSpriteList is empty"), 1);
  EXPECT_EQ(Shows(slots, sprites), (std::vector<int>{kHidden, kHidden, kHidden}));
}

TEST_F(NumImageShowTest, UnsetAndDestroyedSlotsAreSkipped) {
  auto slots = Slots(canvas_, 4);
  const auto sprites = Sprites(10);
  // One slot is destroyed and the next is unset, so both kinds of missing image lie between the
  // two that are checked.
  Object::DestroyImmediate(slots[1]->gameObject());
  slots[2] = nullptr;
  Part_NumImageShow::SetNumToSpriteList(1234, &slots, &sprites, false);
  EXPECT_EQ(slots[0]->sprite(), sprites[1]);
  // The 4 stays in the last slot. Moving digits up to fill the gap would have put the 2 there.
  EXPECT_EQ(slots[3]->sprite(), sprites[4]) << "each digit keeps its own slot";
}

TEST_F(NumImageShowTest, InitHidesTheWidgetForANegativeNumberAndShowsItAgain) {
  auto* widget = MakeBox("Num", canvas_, {}, {100, 20})->AddComponent<Part_NumImageShow>();
  widget->m_ImageNumList = Slots(widget->gameObject(), 3);
  const auto sprites = Sprites(10);
  // Here a negative number hides the widget, whereas SetNumToSpriteList called directly draws it
  // as 0.
  widget->Init(&sprites, -1, false);
  EXPECT_FALSE(widget->gameObject()->activeSelf());
  widget->Init(&sprites, 36, false);
  EXPECT_TRUE(widget->gameObject()->activeSelf());
  EXPECT_EQ(Shows(widget->m_ImageNumList, sprites), (std::vector<int>{3, 6, kHidden}));
}

TEST_F(NumImageShowTest, InitWithOneSpriteShowsOnlyTheFirstSlot) {
  auto* widget = MakeBox("Num", canvas_, {}, {100, 20})->AddComponent<Part_NumImageShow>();
  widget->m_ImageNumList = Slots(widget->gameObject(), 3);
  const auto sprites = Sprites(10);
  // Three digits are shown first, so the one-sprite form must hide the second and third slots as
  // well as replace the first.
  widget->Init(&sprites, 123, false);
  widget->Init(sprites[8]);
  EXPECT_EQ(Shows(widget->m_ImageNumList, sprites), (std::vector<int>{8, kHidden, kHidden}));

  auto* empty = MakeBox("Empty", canvas_, {}, {10, 10})->AddComponent<Part_NumImageShow>();
  empty->Init(sprites[8]);  // no slots: nothing to show
  EXPECT_TRUE(empty->gameObject()->activeSelf());
}

// Places the prefix at x 0 and the slots at 20, 40 and 60, evenly spaced, so each expected shift
// can be worked out by hand.
class DmgImageShowTest : public NumImageShowTest {
 protected:
  DmgImageShowTest() {
    widget_ = MakeBox("Dmg", canvas_, {}, {100, 20})->AddComponent<Part_DmgImageShow>();
    widget_->m_Image_PreText = MakeImage("Pre", widget_->gameObject());
    widget_->m_ImageNumList = Slots(widget_->gameObject(), 3);
    for (std::size_t i = 0; i < 3; ++i) SetX(widget_->m_ImageNumList[i].get(), 20.0f * (i + 1));
    SetX(widget_->m_Image_PreText.get(), 0);
  }
  static void SetX(Image* image, float x) { image->transform()->SetLocalPosition({x, 0, 0}); }
  static float X(const Image* image) { return image->transform()->localPosition().x; }
  // The prefix comes first, then the slots in order, hidden ones included, because they must move
  // with the rest.
  std::vector<float> Xs() const {
    std::vector<float> xs{X(widget_->m_Image_PreText.get())};
    for (const auto& slot : widget_->m_ImageNumList) xs.push_back(X(slot.get()));
    return xs;
  }

  Part_DmgImageShow* widget_ = nullptr;
  // Index 10 serves as the prefix in these tests and is handed over separately, with the lead
  // option off.
  Part_NumImageShow::SpriteList sprites_ = Sprites(11);
};

TEST_F(DmgImageShowTest, APrefixAndTwoDigitsCentreOnTheOrigin) {
  widget_->Init(&sprites_, 42, false, sprites_[10]);
  EXPECT_TRUE(Shown(widget_->m_Image_PreText.get()));
  EXPECT_EQ(widget_->m_Image_PreText->sprite(), sprites_[10]);
  EXPECT_EQ(widget_->m_Image_PreText->rectTransform()->sizeDelta(), Vector2(14, 10)) << "native size";
  EXPECT_EQ(Shows(widget_->m_ImageNumList, sprites_), (std::vector<int>{4, 2, kHidden}));
  // The images shown stand at 0, 20 and 40, so their middle is 20 and that much is taken from
  // every position.
  EXPECT_EQ(Xs(), (std::vector<float>{-20, 0, 20, 40})) << "all move left by 20, the hidden slot too";
  widget_->Init(&sprites_, 42, false, sprites_[10]);
  EXPECT_EQ(Xs(), (std::vector<float>{-20, 0, 20, 40})) << "a second call keeps them centred";
}

TEST_F(DmgImageShowTest, WithoutAPrefixTheDigitsCentreAlone) {
  widget_->Init(&sprites_, 7, false);
  EXPECT_FALSE(Shown(widget_->m_Image_PreText.get()));
  EXPECT_EQ(Shows(widget_->m_ImageNumList, sprites_), (std::vector<int>{7, kHidden, kHidden}));
  // The hidden prefix does not count. The only image shown is the first slot at 20, so the shift
  // is again 20, which brings that slot to 0.
  EXPECT_EQ(Xs(), (std::vector<float>{-20, 0, 20, 40}));
}

TEST_F(DmgImageShowTest, OneSpriteShowsOnlyThePrefixAtTheOrigin) {
  // The prefix is moved off the origin so that centring it has an effect: everything shifts by 30
  // and the slots go from 20, 40, 60 to -10, 10, 30.
  SetX(widget_->m_Image_PreText.get(), 30);
  widget_->Init(sprites_[3]);
  EXPECT_TRUE(Shown(widget_->m_Image_PreText.get()));
  EXPECT_EQ(widget_->m_Image_PreText->sprite(), sprites_[3]);
  EXPECT_EQ(Shows(widget_->m_ImageNumList, sprites_), (std::vector<int>{kHidden, kHidden, kHidden}));
  EXPECT_EQ(Xs(), (std::vector<float>{0, -10, 10, 30}));
}

TEST_F(DmgImageShowTest, NothingMovesWhenNothingIsShown) {
  widget_->m_Image_PreText->gameObject()->SetActive(false);
  for (const auto& slot : widget_->m_ImageNumList) slot->gameObject()->SetActive(false);
  // With nothing shown there is no middle to centre on, so the positions must stay as they were.
  widget_->FreshPos();
  EXPECT_EQ(Xs(), (std::vector<float>{0, 20, 40, 60}));
}

TEST_F(DmgImageShowTest, ANegativeNumberHidesTheWholeWidget) {
  // A prefix sprite is passed too, and the negative number must still win.
  widget_->Init(&sprites_, -1, false, sprites_[10]);
  EXPECT_FALSE(widget_->gameObject()->activeSelf());
}

}  // namespace
