/*
 * Draw stores the end points and requests a rebuild, and OnPopulateMesh then lays the sprite along
 * a curve whose control points come from the shared helper.
 */
#include "ui/graphics/ConnectSpriteLine.h"

#include "engine/render/RenderAssets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/graphics/ConnectControlPoints.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ConnectSpriteLine);

void ConnectSpriteLine::VisitFields(FieldVisitor& v) {
  MaskableGraphic::VisitFields(v);
  v.Field("mSprite", mSprite);
  v.Field("Smoothness", Smoothness);
  v.Field("LineWidth", LineWidth);
  v.Field("Direction", Direction);
  v.Field("mid", mid);
  // The end points are visited too, so a loaded line has its shape before Draw is first called.
  v.Field("mStartPos", mStartPos);
  v.Field("mEndPos", mEndPos);
  v.Field("Type", Type);
}

void ConnectSpriteLine::Draw(Vector3 startPos, Vector3 endPos) {
  if ((startPos - mStartPos).sqrMagnitude() < 1e-10f && (endPos - mEndPos).sqrMagnitude() < 1e-10f) return;
  mStartPos = startPos;
  mEndPos = endPos;
  SetVerticesDirty();
}

std::shared_ptr<Texture> ConnectSpriteLine::mainTexture() const {
  if (mSprite && mSprite->texture()) return mSprite->texture();
  return MaskableGraphic::mainTexture();  // the material's texture, else white
}

void ConnectSpriteLine::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // Vertically aligned ends get no separate branch: from (0, 0) to (0, -100) with mid 2.5,
  // TopToDown puts the controls at (0, -40) and (0, -60), on the line itself.
  const auto ctrl = connect_curve::Compute(mStartPos, mEndPos, mid, Type == ELineType::TopToDown);
  drawer_->DrawSpriteCurve(vh, mStartPos, mEndPos, ctrl.ctrl1, ctrl.ctrl2, LineWidth, m_Color, Smoothness,
                           mSprite.get(), Direction);
}
