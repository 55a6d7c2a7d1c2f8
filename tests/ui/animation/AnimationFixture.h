#pragma once
// A canvas with a target rectangle carrying an image, and an animation component on its own
// object aimed at that target; frames run on the manual clock at 60 per second.
#include <memory>

#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "support/UIFixture.h"
#include "ui/animation/UIAnimationBaseCtrl.h"

namespace testing_support {

class AnimationFixture : public UIFixture {
 protected:
  AnimationFixture() {
    canvas_ = MakeCanvas();
    target_ = MakeBox("Target", canvas_, {0, 0}, {40, 20});
    image_ = target_->AddComponent<engine::Image>();
    ctrl_ = engine::GameObject::Create("Anim")->AddComponent<UIAnimationBaseCtrl>();
    ctrl_->m_AnimationObj = target_;
    ctrl_->m_OverCallBack = [this] { ++overCalls_; };
    Frames(1);  // a player's first frame has no elapsed time
  }

  static std::shared_ptr<AnimationData> Track(AnimationType type, float duration, engine::Vector3 start = {},
                                              engine::Vector3 end = {}) {
    auto d = std::make_shared<AnimationData>();
    d->m_AniType = type;
    d->m_Duration = duration;
    d->m_Start = start;
    d->m_End = end;
    return d;
  }
  // Steps frames until the end actions run (at most `limit`); returns the frames stepped.
  int FramesUntilOver(int limit = 1000) {
    const int before = overCalls_;
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (overCalls_ != before) return n;
    }
    return -1;
  }
  engine::Vector3 LocalPos() const { return target_->transform()->localPosition(); }

  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* target_ = nullptr;
  engine::Image* image_ = nullptr;
  UIAnimationBaseCtrl* ctrl_ = nullptr;
  int overCalls_ = 0;
};

}  // namespace testing_support
