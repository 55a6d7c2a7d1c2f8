// Raycaster3DUI on a world object reached through the renderer raycaster, and the pointer state
// of WebglInputAdaptor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/RendererRaycaster.h"
#include "engine/ui/widgets/InputField.h"
#include "support/UIFixture.h"
#include "ui/buttons/Raycaster3DUI.h"
#include "ui/buttons/WebglInputAdaptor.h"

using namespace engine;

namespace {

// Sends injected pointer events to two components and checks the callbacks they run or the state
// they keep. One fixture puts a sprite in front of a camera with a renderer raycaster and collects
// callback words in got_; the other puts an input field with its adaptor on a canvas.
// Raycaster3DUI picks up its EventTrigger when it is created, so the trigger has to be added to
// the object first.
class Raycaster3DUITest : public testing_support::UIFixture {
 protected:
  // The orthographic size is half the height of the view, so 50 makes 100 units cover the 100
  // pixels of the screen's height.
  Raycaster3DUITest() {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 50;  // one unit a pixel on the 200 x 100 screen
    cam->gameObject()->AddComponent<RendererRaycaster>();
    events_ = MakeEventSystem();
  }
  // Four pixels at 0.1 pixels per unit make 40 units. With its pivot in the middle, the object
  // covers screen x 80 to 120 and y 30 to 70, so (100, 50) hits it and (150, 50) misses.
  GameObject* WorldObject(const char* name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f}, 0.1f);  // 40 x 40 units
    return go;
  }
  // The word is copied into the callback, which runs long after this call has returned. The
  // fixture is captured by pointer and has to outlive the event.
  Raycaster3DUI::Callback Record(std::string word) {
    return [this, word](PointerEventData&) { got_.push_back(word); };
  }
  EventSystem* events_;
  std::vector<std::string> got_;
};

TEST_F(Raycaster3DUITest, EachKindCarriesTheLastCallbackGiven) {
  auto* go = WorldObject("Chest");
  auto* trigger = go->AddComponent<EventTrigger>();
  auto* ui = go->AddComponent<Raycaster3DUI>();
  ui->AddEventTrigger(EventTriggerType::PointerClick, Record("first click"));
  // A second callback for the same kind replaces the first inside the existing entry, so the entry
  // count and the listener count both stay at one.
  ui->AddEventTrigger(EventTriggerType::PointerClick, Record("click"));
  ASSERT_EQ(trigger->triggers.size(), 1u);
  EXPECT_EQ(trigger->triggers[0].callback.listenerCount(), 1);
  ui->AddEventTrigger(EventTriggerType::PointerDown, Record("down"));
  ASSERT_EQ(trigger->triggers.size(), 2u);
  EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::PointerDown);

  events_->InjectClick({100, 50});
  EXPECT_EQ(got_, (std::vector<std::string>{"down", "click"}));
  got_.clear();
  events_->InjectClick({150, 50});  // beside the object
  EXPECT_TRUE(got_.empty());
}

TEST_F(Raycaster3DUITest, OnlyTheFirstMatchingEntryIsCleared) {
  auto* go = WorldObject("Door");
  auto* trigger = go->AddComponent<EventTrigger>();
  // Two entries of the same kind are set up by hand. Adding from code empties the first and puts
  // its own callback there, while the second is untouched and still fires after it.
  for (const char* word : {"editor one", "editor two"}) {
    auto& e = trigger->triggers.emplace_back();
    e.eventID = EventTriggerType::PointerClick;
    e.callback.AddListener(Record(word));
  }
  go->AddComponent<Raycaster3DUI>()->AddEventTrigger(EventTriggerType::PointerClick, Record("code"));
  events_->InjectClick({100, 50});
  EXPECT_EQ(got_, (std::vector<std::string>{"code", "editor two"}));
}

TEST_F(Raycaster3DUITest, WithoutEventTriggerLogsAndReturns) {
  auto* go = WorldObject("Rock");
  auto* ui = go->AddComponent<Raycaster3DUI>();
  go->AddComponent<EventTrigger>();  // added after creation: not the one the component took
  ui->AddEventTrigger(EventTriggerType::PointerClick, Record("click"));
  EXPECT_EQ(log_.Count("Raycaster3DUI: no event trigger on 'Rock'"), 1);
  events_->InjectClick({100, 50});
  EXPECT_TRUE(got_.empty());
}

class WebglInputAdaptorTest : public testing_support::UIFixture {
 protected:
  WebglInputAdaptorTest() {
    auto* canvas = MakeCanvas();
    events_ = MakeEventSystem();
    // The field covers screen x 60 to 140 and y 35 to 65, so kInside lies at its centre and
    // kOutside well clear of it.
    auto* go = MakeBox("Field", canvas, {0, 0}, {80, 30});
    go->AddComponent<Image>();
    field_ = go->AddComponent<InputField>();
    adaptor_ = go->AddComponent<WebglInputAdaptor>();
    adaptor_->input = field_;
  }
  static constexpr Vector2 kInside{100, 50}, kOutside{10, 10};
  EventSystem* events_;
  InputField* field_;
  WebglInputAdaptor* adaptor_;
};

TEST_F(WebglInputAdaptorTest, ClickWantsTheKeyboardAndLeavingAnIdleFieldClearsIt) {
  events_->InjectPointerMove(kInside);
  events_->InjectPointerMove(kOutside);
  EXPECT_FALSE(adaptor_->showKeyboard());  // no click, nothing to clear

  events_->InjectClick(kInside);
  EXPECT_TRUE(field_->isFocused());
  EXPECT_TRUE(adaptor_->showKeyboard());
  events_->InjectPointerMove(kOutside);  // still being edited: the keyboard stays
  EXPECT_TRUE(adaptor_->showKeyboard());

  // The flag is cleared by the pointer leaving, so the pointer has to go back in before it can
  // leave again. This time the field is no longer focused and the flag is dropped.
  events_->InjectPointerMove(kInside);
  field_->DeactivateInputField();
  events_->InjectPointerMove(kOutside);
  EXPECT_FALSE(adaptor_->showKeyboard());

  adaptor_->SetDefaultShowString("昵称");
  EXPECT_EQ(adaptor_->DefaultShowString, "昵称");
  EXPECT_EQ(adaptor_->MaxLength, 50);
}

TEST_F(WebglInputAdaptorTest, WithoutInputFieldLeavingLogsAndReturns) {
  adaptor_->input = nullptr;
  events_->InjectClick(kInside);
  EXPECT_TRUE(adaptor_->showKeyboard());
  // The field is taken out of editing so that focus cannot be what keeps the flag. It stays set
  // because leaving without an input field logs and returns before clearing it.
  field_->DeactivateInputField();
  events_->InjectPointerMove(kOutside);
  EXPECT_TRUE(adaptor_->showKeyboard());
  EXPECT_EQ(log_.Count("WebglInputAdaptor: no input field on 'Field'"), 1);
}

}  // namespace
