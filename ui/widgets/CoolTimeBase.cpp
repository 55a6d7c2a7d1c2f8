/*
 * Draws a cooldown as a fill share and a count, and remembers the last accepted pair so that
 * leaving the black state can redraw it. Values passed to Fresh during black are dropped, not
 * queued, so that redraw shows the state from before black.
 */
#include "ui/widgets/CoolTimeBase.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(CoolTimeBase);

void CoolTimeBase::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_CoolImage", m_CoolImage);
  v.Field("m_CoolText", m_CoolText);
}

bool CoolTimeBase::Fresh(int cur, int max) {
  if (m_setBlack) return false;
  m_cur = cur;
  m_max = max;
  if (max == 0) {
    // No cooldown length: nothing left of nothing.
    cur = 0;
    // A divisor of 1 makes the fill 0 / 1 = 0 instead of a division by zero; both parts then hide
    // and the result is true.
    max = 1;
  }
  const bool running = cur > 0;
  if (engine::Image* image = m_CoolImage.get()) {
    image->SetFillAmount(static_cast<float>(cur) / static_cast<float>(max));
    widget_parts::Show(image, running);
  }
  if (engine::Text* text = m_CoolText.get()) {
    text->SetText(std::to_string(cur));
    widget_parts::Show(text, running);
  }
  return cur <= 0;
}

void CoolTimeBase::SetBlack(bool setBlack) {
  m_setBlack = setBlack;
  if (!setBlack) {
    // The flag is already cleared here; were it still set, Fresh would return at once and the full
    // fill would stay.
    Fresh(m_cur, m_max);
    return;
  }
  if (engine::Image* image = m_CoolImage.get()) {
    image->SetFillAmount(1);
    widget_parts::Show(image, true);
  }
  widget_parts::Show(m_CoolText.get(), false);
}
