// A screenshot by the player of the display widgets together: a skill bar with cooldowns (one
// running, one ready, one black) and one selected button, three progress displays, digit-image
// numbers (one with a damage prefix) and a tip.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "ui/animation/UIAnimationBaseCtrl.h"
#include "ui/graphics/NumSpriteAtlas.h"
#include "ui/widgets/NumScrollTool.h"
#include "ui/widgets/Part_DmgImageShow.h"
#include "ui/widgets/Part_NumImageShow.h"
#include "ui/widgets/Part_UpTips.h"
#include "ui/widgets/ProgressScrollFilled.h"
#include "ui/widgets/ProgressSizeBar.h"
#include "ui/widgets/SelectBtnCoolTime.h"

using namespace engine;
using namespace widgets_test;

namespace {

// Backs the three dark panels; the tip has a colour of its own.
const Color kPanel(0.12f, 0.14f, 0.2f, 1);
const Color kLabel(0.92f, 0.92f, 0.92f, 1);

// Fixture with builders for the parts the widgets need. Box and Label make single parts, Filled
// adds the shared white sprite, and Skill assembles a whole button from them.
class WidgetsScreenshotTest : public WidgetFixture {
 protected:
  // The base constructor has already made a canvas, but for the player that UsePackage replaces.
  // The second MakeCanvas must therefore come after UsePackage, or canvas_ would belong to the old
  // player.
  WidgetsScreenshotTest() : WidgetFixture(360, 640) {
    UsePackage(std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package");
    canvas_ = MakeCanvas();  // the package's player is a new one
  }

  Image* Box(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
    auto* image = MakeBox(name, parent, pos, size)->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // A filled image needs a sprite to cut: a white one.
  Image* Filled(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
    // Made on the first call and shared by every later filled image. The 16 colours cover the 4 x
    // 4 texture, and white lets the image's own colour show unchanged.
    if (!white_) {
      auto texture = std::make_shared<Texture2D>(4, 4);
      texture->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
      texture->Apply();
      white_ = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    }
    Image* image = Box(name, parent, pos, size, color);
    image->SetSprite(white_);
    image->SetType(Image::Type::Filled);
    return image;
  }
  Text* Label(const char* name, GameObject* parent, Vector2 pos, Vector2 size, int fontSize,
              TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto* text = MakeBox(name, parent, pos, size)->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kLabel);
    text->SetAlignment(anchor);
    return text;
  }
  // A 64 x 64 skill button: a selection frame, the icon, the cooldown overlay and its count.
  SelectBtnCoolTime* Skill(GameObject* bar, float x, Color icon) {
    // The frame is 76 wide and the icon 64, which leaves a 6-unit rim on each side when the button
    // is selected. The frame is created before the icon, and the overlay and count after it.
    GameObject* go = MakeBox("Skill", bar, {x, 0}, {64, 64});
    auto* skill = go->AddComponent<SelectBtnCoolTime>();
    skill->m_ImageSelected = Box("Selected", go, {}, {76, 76}, Color(1, 0.84f, 0.2f, 1));
    skill->m_IconImage = Box("Icon", go, {}, {64, 64}, icon);
    skill->m_CoolImage = Filled("Cool", go, {}, {64, 64}, Color(0, 0, 0, 0.7f));
    skill->m_CoolText = Label("Count", go, {}, {64, 64}, 28);
    // A copy of the default UI material, so that tinting it does not tint everything else drawn
    // with the shared default.
    skill->m_HighlitMat = std::make_shared<Material>(*Material::defaultUIMaterial());
    skill->m_HighlitMat->SetColor(Color(1, 0.95f, 0.6f, 1));
    // The selected icon pulses.
    auto* pulse = go->AddComponent<UIAnimationBaseCtrl>();
    // Scaling targets the icon object, not the button, so the frame, the overlay and the count
    // keep their size while the icon pulses.
    pulse->m_AnimationObj = skill->m_IconImage->gameObject();
    auto track = std::make_shared<AnimationData>();
    track->m_AniType = AnimationType::LocalScale;
    track->m_Duration = 1;
    track->m_Loop = true;
    track->m_Start = {1, 1, 1};
    track->m_End = {1.15f, 1.15f, 1};
    pulse->m_AnimationData.push_back(track);
    skill->m_Ani = {pulse};
    // Runs last, once the frame, material and animation are assigned, so each button starts
    // unselected with its frame hidden.
    skill->SwitchSelect(false);
    return skill;
  }

  std::shared_ptr<Sprite> white_;
};

}  // namespace

// Builds each group in turn, lets frames pass, takes the picture, then checks the widgets' state.
// The image itself is only checked to exist, so the expectations at the end are what catch a wrong
// value.
TEST_F(WidgetsScreenshotTest, SkillBarProgressBarsDigitNumbersAndATip) {
  // Loaded from the package that the fixture's constructor selected. A null atlas has to stop the
  // test here, because the lookups below dereference it.
  auto atlas = AssetTraits<NumSpriteAtlas>::Load("Atlases/Digits");
  ASSERT_NE(atlas, nullptr) << log_.Dump();
  Part_NumImageShow::SpriteList digits;
  // The order matters: each digit's sprite sits at the index equal to its value, and the plus sign
  // lands at index 10, where the number display takes its lead from.
  for (char16_t c : std::u16string_view(u"0123456789+")) {  // the ten digits and a lead sprite
    std::shared_ptr<Sprite> sprite;
    ASSERT_TRUE(atlas->TryGetSprite(c, sprite));
    digits.push_back(sprite);
  }
  std::shared_ptr<Sprite> minus;
  ASSERT_TRUE(atlas->TryGetSprite(u'-', minus));

  // Skill bar: running, ready, selected and running, black.
  Image* bar = Box("SkillBar", canvas_, {0, 220}, {340, 110}, kPanel);
  // Centres are 80 units apart and buttons 64 wide, leaving gaps of 16. The index order here is
  // what the expectations at the end refer to.
  SelectBtnCoolTime* skills[] = {Skill(bar->gameObject(), -120, Color(0.85f, 0.3f, 0.25f, 1)),
                                 Skill(bar->gameObject(), -40, Color(0.3f, 0.75f, 0.35f, 1)),
                                 Skill(bar->gameObject(), 40, Color(0.3f, 0.5f, 0.9f, 1)),
                                 Skill(bar->gameObject(), 120, Color(0.65f, 0.4f, 0.85f, 1))};
  // Fresh takes the time left and the total, and returns true when nothing is left: 3 of 10 is
  // still cooling, 0 of 10 is ready.
  EXPECT_FALSE(skills[0]->Fresh(3, 10));
  EXPECT_TRUE(skills[1]->Fresh(0, 10));
  EXPECT_FALSE(skills[2]->Fresh(7, 10));
  skills[3]->Fresh(5, 10);
  // Set after a Fresh with 5 of 10 left, so the count would otherwise be showing; black must hide
  // it, as checked below.
  skills[3]->SetBlack(true);
  // Selecting gives the icon the highlight material and starts its pulse, while the cooldown of 7
  // set above keeps running.
  skills[2]->SwitchSelect(true);

  // Progress displays.
  Image* progress = Box("Progress", canvas_, {0, 60}, {340, 170}, kPanel);
  GameObject* p = progress->gameObject();
  auto* filled = MakeBox("Filled", p, {0, 50}, {300, 40})->AddComponent<ProgressScrollFilled>();
  // Same place and size as the handle and created before it, so it shows as the empty part of the
  // bar.
  filled->m_Bg = Box("Bg", filled->gameObject(), {0, -8}, {300, 14}, Color(0.05f, 0.05f, 0.08f, 1));
  filled->m_Handle = Filled("Handle", filled->gameObject(), {0, -8}, {300, 14}, Color(0.35f, 0.8f, 0.4f, 1));
  filled->m_Handle->SetFillMethod(Image::FillMethod::Horizontal);
  filled->m_NameText = Label("Name", filled->gameObject(), {-75, 12}, {150, 24}, 16, TextAnchor::MiddleLeft);
  filled->m_NumText = Label("Num", filled->gameObject(), {75, 12}, {150, 24}, 16, TextAnchor::MiddleRight);
  // The count form works out the fill, 3 / 5 = 0.6, and writes "3/5" itself; the other two
  // displays are handed a ready-made text.
  filled->Fresh(std::int64_t{3}, std::int64_t{5}, "经验");

  auto* sized = MakeBox("Sized", p, {0, 0}, {300, 40})->AddComponent<ProgressSizeBar>();
  Box("Bg", sized->gameObject(), {0, -8}, {300, 14}, Color(0.05f, 0.05f, 0.08f, 1));
  // Anchors and pivot all sit at the middle of the left edge, so the bar grows to the right from a
  // fixed start. Because the two anchors coincide, sizeDelta.x is the actual width; it starts at 0
  // until Fresh sets it.
  GameObject* handle = MakeRect("Handle", sized->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, -8}, {0, 14}, {0, 0.5f});
  handle->AddComponent<Image>()->SetColor(Color(0.9f, 0.3f, 0.3f, 1));
  sized->m_Handle = handle->rectTransform();
  // Matches the 300-unit background, so a value of 1 would cover it exactly. The 0.6 below gives
  // 180.
  sized->m_MaxWidth = 300;
  sized->m_NameText = Label("Name", sized->gameObject(), {-75, 12}, {150, 24}, 16, TextAnchor::MiddleLeft);
  sized->m_NumText = Label("Num", sized->gameObject(), {75, 12}, {150, 24}, 16, TextAnchor::MiddleRight);
  sized->Fresh(0.6f, "600/1000", "生命");

  auto* scroll = MakeBox("Scroll", p, {0, -50}, {300, 40})->AddComponent<NumScrollTool>();
  GameObject* track =
      Box("Track", scroll->gameObject(), {0, -8}, {300, 14}, Color(0.05f, 0.05f, 0.08f, 1))->gameObject();
  // Anchors from corner to corner with no size of their own make the sliding area, and the knob
  // inside it, stretch over their parent.
  GameObject* slide = MakeRect("Sliding Area", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* knob = MakeRect("Handle", slide, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  knob->AddComponent<Image>()->SetColor(Color(0.4f, 0.6f, 0.95f, 1));
  auto* scrollbar = track->AddComponent<Scrollbar>();
  // The scrollbar is told explicitly which rect is its handle; Fresh on the tool then sets the
  // scrollbar's size rather than the rect directly.
  scrollbar->SetHandleRect(knob->rectTransform());
  scroll->m_Scroll = scrollbar;
  scroll->m_NameText = Label("Name", scroll->gameObject(), {-75, 12}, {150, 24}, 16, TextAnchor::MiddleLeft);
  scroll->m_NumText = Label("Num", scroll->gameObject(), {75, 12}, {150, 24}, 16, TextAnchor::MiddleRight);
  scroll->Fresh(0.4f, "40/100", "体力");

  // Digit-image numbers, at twice the sprites' size: a plain number with a lead, and damage.
  Image* numbers = Box("Numbers", canvas_, {0, -110}, {340, 130}, kPanel);
  GameObject* plain = MakeBox("Plain", numbers->gameObject(), {0, 30}, {1, 1});
  // The scale applies to the spacing as well as the sprites, so slots 14 units apart end up 28
  // apart on the panel.
  plain->transform()->SetLocalScale({2, 2, 1});
  auto* number = plain->AddComponent<Part_NumImageShow>();
  // Five slots, at -28, -14, 0, 14 and 28: one for the lead and four for the digits of 1234.
  for (int i = 0; i < 5; ++i)
    number->m_ImageNumList.push_back(MakeBox("Digit", plain, {-28.0f + 14.0f * i, 0}, {1, 1})->AddComponent<Image>());
  number->Init(&digits, 1234, true);

  GameObject* hit = MakeBox("Damage", numbers->gameObject(), {0, -30}, {1, 1});
  hit->transform()->SetLocalScale({2, 2, 1});
  auto* damage = hit->AddComponent<Part_DmgImageShow>();
  damage->m_Image_PreText = MakeBox("Pre", hit, {0, 0}, {1, 1})->AddComponent<Image>();
  // Four slots at 14, 28, 42 and 56, following the prefix at 0, though 256 needs just three of
  // them.
  for (int i = 0; i < 4; ++i)
    damage->m_ImageNumList.push_back(MakeBox("Digit", hit, {14.0f * (i + 1), 0}, {1, 1})->AddComponent<Image>());
  damage->m_Image_PreText->SetColor(Color(1, 0.35f, 0.3f, 1));
  for (const auto& slot : damage->m_ImageNumList) slot->SetColor(Color(1, 0.35f, 0.3f, 1));
  // The row is centred over the parts in use. Prefix and three digits span 0 to 42, so everything
  // moves left by 21 and the prefix lands at -21; counting the spare slot at 56 would have given
  // -28.
  damage->Init(&digits, 256, false, minus);

  // A tip.
  Image* tipPanel = Box("TipPanel", canvas_, {0, -235}, {220, 50}, Color(0.3f, 0.2f, 0.1f, 0.85f));
  auto* tip = tipPanel->gameObject()->AddComponent<Part_UpTips>();
  tip->m_Text_Tips = Label("Tip", tipPanel->gameObject(), {}, {220, 50}, 22);
  // Switched off before Init, so the tip does not start out visible and its appearance in the
  // picture rests on Init.
  tipPanel->gameObject()->SetActive(false);
  tip->Init("金币不足", Color(1, 0.82f, 0.25f, 1));

  // The frames have to pass before the shot, since the pulse starts at scale 1 and would not show
  // yet.
  Frames(21);  // the selected icon is a third of the way through its pulse
  const auto file = Shoot("widgets.png");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));

  // The picture shows what the widgets set.
  EXPECT_GT(skills[2]->m_IconImage->transform()->localScale().x, 1.02f) << "the selected icon pulses";
  EXPECT_EQ(skills[2]->m_IconImage->material(), skills[2]->m_HighlitMat);
  EXPECT_FALSE(skills[0]->m_ImageSelected->gameObject()->activeSelf());
  EXPECT_EQ(skills[0]->m_CoolText->text(), "3");
  EXPECT_FALSE(skills[1]->m_CoolImage->gameObject()->activeSelf());
  // Hidden by black alone, as half of this skill's cooldown is still left.
  EXPECT_FALSE(skills[3]->m_CoolText->gameObject()->activeSelf());
  EXPECT_EQ(filled->m_NumText->text(), "3/5");
  EXPECT_FLOAT_EQ(handle->rectTransform()->sizeDelta().x, 180);
  // Slot 0 holds the lead, which pushes the digits of 1234 to slots 1 to 4; the last slot
  // therefore shows 4.
  EXPECT_EQ(number->m_ImageNumList[0]->sprite(), digits[10]) << "the lead";
  EXPECT_EQ(number->m_ImageNumList[4]->sprite(), digits[4]);
  EXPECT_FLOAT_EQ(damage->m_Image_PreText->transform()->localPosition().x, -21) << "centred: 0, 14, 28, 42 less 21";
  // Catches problems that leave the values above intact, such as an error logged while the frames
  // were drawn.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
}
