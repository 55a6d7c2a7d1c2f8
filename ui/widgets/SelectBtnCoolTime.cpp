/*
 * Adds a selected state to the cooldown overlay, independent of the cooldown's own values.
 * SwitchSelect records the state and the frame first, then drives the animations and the icon's
 * material together.
 */
#include "ui/widgets/SelectBtnCoolTime.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/WidgetParts.h"

static const bool kSelectBtnCoolTimeRegistered =
    engine::ComponentRegistry::Register<SelectBtnCoolTime>("SelectBtnCoolTime", {"CoolTimeBase"});

void SelectBtnCoolTime::VisitFields(engine::FieldVisitor& v) {
  CoolTimeBase::VisitFields(v);
  v.Field("m_Btn", m_Btn);
  v.Field("m_ImageSelected", m_ImageSelected);
  v.Field("m_IconImage", m_IconImage);
  v.Field("m_Ani", m_Ani);
  v.Field("m_HighlitMat", m_HighlitMat);
}

void SelectBtnCoolTime::SwitchSelect(bool select) {
  m_IsSeleted = select;
  widget_parts::Show(m_ImageSelected.get(), select);
  // On an inactive object the flag and the frame are already updated at this point, but animations
  // and material stay as they were.
  if (!gameObject()->activeSelf()) return;
  // The list is copied: an animation's end actions may change it or destroy its entries.
  const std::vector<engine::Ptr<UIAnimationBaseCtrl>> animations = m_Ani;
  for (const auto& entry : animations) {
    UIAnimationBaseCtrl* animation = entry.get();
    if (!animation) continue;  // unset or destroyed entries are skipped
    // The icon is fetched again for each entry, as an animation handled before may have destroyed
    // it. With no live entry in the list, the material is not changed.
    engine::Image* icon = m_IconImage.get();
    if (select) {
      if (icon) icon->SetMaterial(m_HighlitMat);
      animation->DoSelfAnimation(0);
    } else {
      if (icon) icon->SetMaterial(nullptr);
      animation->StopAnimation();
      animation->ResetByOriginData();
    }
  }
}
