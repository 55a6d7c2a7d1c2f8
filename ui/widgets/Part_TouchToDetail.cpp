/*
 * Shows a stored text in a popup while the widget is pressed. SetShowText only stores the text,
 * and ShowDetail copies it into the two text components on each press, so a change made while the
 * popup is open appears at the next showing. Both handlers go through the virtual ShowDetail, so a
 * subclass can replace how the popup behaves.
 */
#include "ui/widgets/Part_TouchToDetail.h"

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(Part_TouchToDetail);

Part_TouchToDetail::Part_TouchToDetail() {
  // Persistent listeners of the templates' event triggers call by name and pass no event data.
  RegisterMethod("BtnEvt_PressDown", [this] { BtnEvt_PressDown(nullptr); });
  RegisterMethod("BtnEvt_PressUp", [this] { BtnEvt_PressUp(); });
}

void Part_TouchToDetail::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_DetailRoot", m_DetailRoot);
  v.Field("m_AnchorText", m_AnchorText);
  v.Field("m_DetailText", m_DetailText);
}

void Part_TouchToDetail::SetShowText(std::string_view showStr) { m_showString = showStr; }

void Part_TouchToDetail::ShowDetail(bool isTrue) {
  widget_parts::Show(m_DetailRoot.get(), isTrue);
  // Hiding leaves the old text in place, since the next showing overwrites it.
  if (!isTrue) return;
  widget_parts::SetText(m_AnchorText.get(), m_showString);
  widget_parts::SetText(m_DetailText.get(), m_showString);
}

void Part_TouchToDetail::BtnEvt_PressDown(const engine::PointerEventData* /*eventData*/) {
  TDebug::Log("按压开始");
  ShowDetail(true);
}

void Part_TouchToDetail::BtnEvt_PressUp() {
  TDebug::Log("按压结束");
  ShowDetail(false);
}
