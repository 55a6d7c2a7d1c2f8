/*
 * Multiplies path 0 of the collider on the same object by a factor. SetIdentity takes the factor
 * and looks up the collider, then SetPos keeps the path as it was, scales a copy and writes that
 * back.
 */
#include "ui/graphics/UGUIPolygonCollider.h"

#include "engine/base/Debug.h"
#include "engine/base/FloatText.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(UGUIPolygonCollider);

void UGUIPolygonCollider::VisitFields(engine::FieldVisitor& v) { v.Field("identity", identity); }

void UGUIPolygonCollider::SetIdentity() {
  originIdentity = identity;
  engine::Debug::Log("当前缩放： " + engine::FloatToText(originIdentity));
  poly2D = GetComponent<engine::PolygonCollider2D>();
  if (!poly2D) {
    engine::Debug::LogError("UGUIPolygonCollider: no PolygonCollider2D on '" + name() + "'");
    return;
  }
  SetPos();
}

// Uses poly2D without a null check, so it may run only after SetIdentity has found the collider.
void UGUIPolygonCollider::SetPos() {
  if (poly2D->pathCount() == 0) {
    engine::Debug::LogError("UGUIPolygonCollider: the PolygonCollider2D of '" + name() + "' has no path");
    return;
  }
  pos_save = poly2D->GetPath(0);
  std::vector<engine::Vector2> scaled = pos_save;
  for (engine::Vector2& p : scaled) p = {p.x * originIdentity, p.y * originIdentity};
  poly2D->SetPath(0, scaled);
}
