#include "ui/graphics/BezierTest.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BezierTest);

void BezierTest::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("Draw", Draw);
  v.Field("StartPos", StartPos);
  v.Field("EndPos", EndPos);
  v.Field("Ctrl1", Ctrl1);
  v.Field("Ctrl2", Ctrl2);
  v.Field("Smoothness", Smoothness);
  v.Field("LineWidth", LineWidth);
  v.Field("Direction", Direction);
  v.Field("mid", mid);
  v.Field("Color", Color);
  v.Field("xOffset", xOffset);
  v.Field("IsV", IsV);
}

void BezierTest::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!StartPos || !EndPos || !Ctrl1 || !Ctrl2) {
    // Once until the references are complete again, not every rebuild.
    if (!loggedMissing_) Debug::LogError("BezierTest: StartPos, EndPos, Ctrl1 and Ctrl2 must all be set");
    loggedMissing_ = true;
    return;
  }
  loggedMissing_ = false;
  const Vector3 s = StartPos->localPosition() + Vector3{25, 0, 0};
  const Vector3 e = EndPos->localPosition() - Vector3{25, 0, 0};
  // Signed on purpose: control points may cross when the start lies below (or right of) the end.
  const float limit = IsV ? s.y - e.y : e.x - s.x;
  const float reach = mid > 0 ? std::min((s - e).magnitude() / mid, limit) : limit;
  Vector3 c1, c2;
  if (IsV) {
    const float s1 = s.x < e.x ? 1.0f : -1.0f;
    c1 = s + Vector3{0, -reach, 0} + Vector3{s1 * xOffset, 0, 0};
    c2 = e + Vector3{0, reach, 0} + Vector3{-s1 * xOffset, 0, 0};
  } else {
    const float s2 = s.y < e.y ? 1.0f : -1.0f;
    c1 = s + Vector3{reach, 0, 0} + Vector3{0, s2 * xOffset, 0};
    c2 = e + Vector3{-reach, 0, 0} + Vector3{0, -s2 * xOffset, 0};
  }
  // Moving the markers changes no rectangle size, so it does not ask for this rebuild again.
  Ctrl1->SetLocalPosition(c1);
  Ctrl2->SetLocalPosition(c2);
  drawer_->DrawCurve(vh, s, e, c1, c2, LineWidth, Color, Smoothness, Direction);
}
