/*
 * Each frame sets the local scale to the target's size delta width over OriginalWidth, so 960
 * against 1920 gives 0.5. A missing rect or a zero OriginalWidth leaves the scale as it is.
 */
#include "ui/layout/GridScaleFit.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(GridScaleFit);

void GridScaleFit::VisitFields(engine::FieldVisitor& v) {
  v.Field("TargetRect", TargetRect);
  v.Field("OriginalWidth", OriginalWidth);
  v.Field("m_Rect", m_Rect);
}

void GridScaleFit::Start() { m_Rect = gameObject()->rectTransform(); }

void GridScaleFit::Update() {
  if (!TargetRect || !m_Rect || OriginalWidth == 0) return;
  const float s = TargetRect->sizeDelta().x / OriginalWidth;
  transform()->SetLocalScale({s, s, 0});
}
