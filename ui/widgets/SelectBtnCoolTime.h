#pragma once
// A skill button's cooldown with a selected state: the selection frame shows while selected, and
// the button's animations play with the icon in the highlight material.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "ui/animation/UIAnimationBaseCtrl.h"
#include "ui/widgets/CoolTimeBase.h"

class SelectBtnCoolTime : public CoolTimeBase {
 public:
  std::string_view TypeName() const override { return "SelectBtnCoolTime"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Stores the state and shows the selection frame exactly when selected. While the own object is
  // active itself, each animation of `m_Ani` plays (selecting, icon in `m_HighlitMat`) or stops
  // and goes back to its tracks' start values (deselecting, icon in the default material).
  void SwitchSelect(bool select);

  engine::Ptr<engine::Button> m_Btn;
  engine::Ptr<engine::Image> m_ImageSelected;
  engine::Ptr<engine::Image> m_IconImage;
  bool m_IsSeleted = false;
  std::vector<engine::Ptr<UIAnimationBaseCtrl>> m_Ani;
  std::shared_ptr<engine::Material> m_HighlitMat;
};
