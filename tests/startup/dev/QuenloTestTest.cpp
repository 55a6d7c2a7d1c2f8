// The developer test component, clicked through the player's pointer input on its debug-GUI
// buttons: cipher round trips under the password setting, and the JSON button.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/TextEncoding.h"
#include "engine/app/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/imgui/GUILayout.h"
#include "startup/dev/QuenloTest.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"
#include "support/PlayerFixture.h"

namespace {

using engine::Vector2;

class QuenloTestTest : public testing_support::PlayerFixture {
 protected:
  QuenloTestTest() {
    EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
    EnTUtils::CreateOtherNum_Hard = 16;  // few rounds keep the test quick; the form is the same
    component_ = engine::GameObject::Create("Quenlo")->AddComponent<QuenloTest>();
    Frames(1);  // the first GUI pass lays the buttons out
    log_.Clear();
  }
  ~QuenloTestTest() override {
    EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
    EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
    QuenloTest::PasswordPrefix = QuenloTest::DefaultPasswordPrefix();
  }

  // A button's centre in input coordinates (from the bottom-left corner).
  Vector2 Centre(int button) {
    const auto& rects = engine::ImmediateGui::Current()->buttons();
    EXPECT_EQ(rects.size(), 2u);
    const engine::Rect r = rects.at(button);
    const float height = static_cast<float>(engine::RenderSystem::Current()->screen().height());
    return {r.x + r.width / 2, height - (r.y + r.height / 2)};
  }
  void Press(Vector2 down, Vector2 up) {
    engine::Input::Current()->InjectPointerDown(down);
    Frames(1);
    engine::Input::Current()->InjectPointerUp(up);
    Frames(1);
  }
  void Click(int button) { Press(Centre(button), Centre(button)); }

  std::vector<std::vector<std::uint8_t>> LoggedArrays() {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& e : log_.entries())
      if (e.type == engine::LogType::Log)
        out.push_back(nlohmann::json::parse(e.message).get<std::vector<std::uint8_t>>());
    return out;
  }

  QuenloTest* component_ = nullptr;
};

TEST_F(QuenloTestTest, FirstButtonRunsThreeRoundTripsUnderThePasswordSetting) {
  for (const std::string& prefix : {QuenloTest::DefaultPasswordPrefix(), std::string("studio-prefix/")}) {
    QuenloTest::PasswordPrefix = prefix;
    log_.Clear();
    Click(0);
    const auto arrays = LoggedArrays();
    ASSERT_EQ(arrays.size(), 6u) << log_.Dump();
    std::vector<std::uint8_t> plain(256);
    std::iota(plain.begin(), plain.end(), std::uint8_t{0});
    for (int round = 0; round < 3; ++round) {
      const auto& sealed = arrays[2 * round];
      EXPECT_EQ(arrays[2 * round + 1], plain) << "round " << round;
      EXPECT_EQ(EnTUtils::DecryptBytes(sealed, prefix + std::to_string(round)), plain);
      EXPECT_EQ(EnTUtils::DecryptBytes(sealed, Utf8ToUtf16(prefix + std::to_string(round))), plain)
          << "the string-password form is the module cipher under that key text";
      EXPECT_THROW(EnTUtils::DecryptBytes(sealed, prefix + std::to_string(round + 1)), std::runtime_error);
    }
    EXPECT_FALSE(log_.Contains(prefix)) << "the password is never logged";
  }
}

TEST_F(QuenloTestTest, SecondButtonFillsCccFromBbbAndLogsBadJson) {
  component_->bbb = R"({"heroIdx": 3, "items": [1, 2, 3], "recipes": [-7], "extra": true})";
  Click(1);
  EXPECT_EQ(component_->ccc.heroIdx, 3);
  EXPECT_EQ(component_->ccc.items, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(component_->ccc.recipes, (std::vector<std::int32_t>{-7}));
  EXPECT_EQ(log_.entries().size(), 0u) << log_.Dump();

  const char* bad[] = {"{\"heroIdx\": 1",           "[1, 2]", "{\"heroIdx\": \"one\"}", "{\"items\": [1.5]}",
                       "{\"items\": [4294967296]}", ""};
  for (const char* text : bad) {
    log_.Clear();
    component_->bbb = text;
    Click(1);
    EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << text << "\n" << log_.Dump();
    EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 0) << "nothing thrown out of the GUI pass";
    EXPECT_EQ(component_->ccc.heroIdx, 3) << "kept: " << text;
  }
}

TEST_F(QuenloTestTest, ButtonsAreDrawnAndOnlyAPressAndReleaseInsideClicks) {
  const engine::Rect first = engine::ImmediateGui::Current()->buttons().at(0);
  const engine::Rect second = engine::ImmediateGui::Current()->buttons().at(1);
  EXPECT_GT(second.y, first.yMax()) << "laid out top to bottom";
  auto& screen = engine::RenderSystem::Current()->screen();
  const int height = screen.height();
  // The box is drawn on the black screen, and so is the label, in white, somewhere inside it.
  EXPECT_NE(screen.GetPixel(static_cast<int>(first.x + 2), height - 1 - static_cast<int>(first.y + 2)),
            engine::Color::black());
  bool label = false;
  for (int y = static_cast<int>(first.y); y < static_cast<int>(first.yMax()); ++y)
    for (int x = static_cast<int>(first.x); x < static_cast<int>(first.xMax()); ++x)
      label = label || screen.GetPixel(x, height - 1 - y).r > 0.8f;
  EXPECT_TRUE(label);

  const Vector2 inside = Centre(0);
  const Vector2 outside{inside.x, inside.y - 200};
  const std::pair<Vector2, Vector2> presses[] = {{inside, outside}, {outside, inside}, {outside, outside}};
  for (const auto& [down, up] : presses) {
    log_.Clear();
    Press(down, up);
    EXPECT_EQ(log_.entries().size(), 0u) << "no click";
  }
}

}  // namespace
