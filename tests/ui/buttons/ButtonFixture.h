#pragma once
// A canvas with an event system, a synthetic pointer and the player's millisecond clock under
// the test's control; trigger buttons record their events as words.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/MonotonicClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/SyntheticInput.h"
#include "support/UIFixture.h"
#include "ui/buttons/TriggerButton.h"

namespace buttons_test {

using Events = std::vector<std::string>;

class ButtonFixture : public testing_support::UIFixture {
 protected:
  ButtonFixture() {
    canvas_ = MakeCanvas();
    es_ = MakeEventSystem();
    input_ = std::make_unique<engine::SyntheticInput>(*es_);
    player().Service<engine::MonotonicClock>().SetSource([this] { return ms_; });
  }

  // A trigger button of 40 x 40 at `pos` from the screen's centre, recording into `events_`.
  TriggerButton* MakeTrigger(const char* name, engine::Vector2 pos = {}, bool withImage = true) {
    auto* go = MakeBox(name, canvas_, pos, {40, 40});
    if (withImage) {
      go->AddComponent<engine::Image>();
    } else {
      // Something else must take the ray: a child image, so events still bubble to the button.
      MakeBox("Hit", go, {}, {40, 40})->AddComponent<engine::Image>();
    }
    auto* b = go->AddComponent<TriggerButton>();
    const std::string n = name;
    b->OnOnceClick().AddListener([this, n] { events_.push_back(n + ":once"); });
    b->OnDoubleClick().AddListener([this, n] { events_.push_back(n + ":double"); });
    b->OnLongPress().AddListener([this, n] { events_.push_back(n + ":long"); });
    b->OnLongPressEnd().AddListener([this, n] { events_.push_back(n + ":end"); });
    b->OnLongPressInterval().AddListener([this, n] { events_.push_back(n + ":interval"); });
    return b;
  }
  static engine::Vector2 Screen(engine::Vector2 fromCentre) { return {100 + fromCentre.x, 50 + fromCentre.y}; }

  // One frame after `ms` milliseconds of the button clock.
  void Frame(std::int64_t ms = 100) {
    ms_ += ms;
    Frames(1);
  }
  // Frames of `step` milliseconds until `ms` have passed.
  void Hold(std::int64_t ms, std::int64_t step = 100) {
    for (std::int64_t t = 0; t < ms; t += step) Frame(step);
  }
  int Count(const std::string& word) const {
    int n = 0;
    for (const auto& e : events_) n += e == word;
    return n;
  }

  engine::GameObject* canvas_;
  engine::EventSystem* es_;
  std::unique_ptr<engine::SyntheticInput> input_;
  std::int64_t ms_ = 1000;
  Events events_;
};

}  // namespace buttons_test
