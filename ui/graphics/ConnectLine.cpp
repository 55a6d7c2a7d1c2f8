/*
 * Draw stores the end points and requests a rebuild, and OnPopulateMesh later turns them into a
 * line or curve.
 */
#include "ui/graphics/ConnectLine.h"

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/graphics/ConnectControlPoints.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ConnectLine);

void ConnectLine::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("Smoothness", Smoothness);
  v.Field("LineWidth", LineWidth);
  v.Field("Direction", Direction);
  v.Field("mid", mid);
  v.Field("Type", Type);
}

void ConnectLine::Draw(Vector3 startPos, Vector3 endPos) {
  // Compares with the stored points, not the last ones passed in, so tiny steps add up until they
  // trigger a rebuild.
  if ((startPos - mStartPos).sqrMagnitude() < 1e-10f && (endPos - mEndPos).sqrMagnitude() < 1e-10f) return;
  mStartPos = startPos;
  mEndPos = endPos;
  SetVerticesDirty();
}

void ConnectLine::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Color32 color = m_Color;
  if (Mathf::Approximately(mStartPos.x, mEndPos.x)) {
    drawer_->DrawLine(vh, mStartPos, mEndPos, LineWidth, color);
    return;
  }
  // From (0, 0) to (30, -40) with mid 2.5, TopToDown reaches 50 / 2.5 = 20, giving controls (0,
  // -20) and (30, -20).
  const auto ctrl = connect_curve::Compute(mStartPos, mEndPos, mid, Type == ELineType::TopToDown);
  drawer_->DrawCurve(vh, mStartPos, mEndPos, ctrl.ctrl1, ctrl.ctrl2, LineWidth, color, Smoothness, Direction);
}
