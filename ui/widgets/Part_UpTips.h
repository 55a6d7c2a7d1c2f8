#pragma once
// A floating tip text: shown with its text and colour; its rise is an animation on the same
// object that the caller may pause.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "ui/animation/UIAnimationBaseCtrl.h"

class Part_UpTips : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Part_UpTips"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Sets the text and its colour, then activates the own object.
  void Init(std::string_view tips, engine::Color col);
  // Pauses or resumes the animation on the own object (found on first use); nothing without one.
  void SetAnimationPause(bool isPause);

  engine::Ptr<engine::Text> m_Text_Tips;
  engine::Ptr<UIAnimationBaseCtrl> MyUIAnimationBaseCtrl;
};
