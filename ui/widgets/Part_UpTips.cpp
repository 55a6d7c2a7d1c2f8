/*
 * Fills in a tip before activating its object, and pauses that object's animation through a flag
 * on the animation component.
 */
#include "ui/widgets/Part_UpTips.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(Part_UpTips);

void Part_UpTips::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_Text_Tips", m_Text_Tips);
}

void Part_UpTips::Init(std::string_view tips, engine::Color col) {
  if (engine::Text* text = m_Text_Tips.get()) {
    text->SetText(std::string(tips));
    text->SetColor(col);
  }
  gameObject()->SetActive(true);
}

void Part_UpTips::SetAnimationPause(bool isPause) {
  // A found component is kept for later calls; while there is none, each call searches again and
  // changes nothing.
  if (!MyUIAnimationBaseCtrl) MyUIAnimationBaseCtrl = gameObject()->GetComponent<UIAnimationBaseCtrl>();
  if (UIAnimationBaseCtrl* animation = MyUIAnimationBaseCtrl.get()) animation->IsPause = isPause;
}
