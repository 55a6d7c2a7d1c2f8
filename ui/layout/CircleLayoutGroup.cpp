/*
 * Places active children on an arc, angleDelta degrees apart, with the middle of the fan on the
 * start direction. Start and both setters lay out at once, while Update does so only when
 * autoRefresh is on and the child count differs from the cached one.
 */
#include "ui/layout/CircleLayoutGroup.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

ENGINE_REGISTER_COMPONENT(CircleLayoutGroup);

void CircleLayoutGroup::VisitFields(engine::FieldVisitor& v) {
  v.Field("radius", radius);
  v.Field("angleDelta", angleDelta);
  v.Field("startDirection", startDirection);
  v.Field("autoRefresh", autoRefresh);
  v.Field("controlChildSize", controlChildSize);
  v.Field("childSize", childSize);
}

void CircleLayoutGroup::Start() {
  cacheChildCount = transform()->childCount();
  RefreshLayout();
}

void CircleLayoutGroup::Update() {
  if (!autoRefresh || transform()->childCount() == cacheChildCount) return;
  RefreshLayout();
  cacheChildCount = transform()->childCount();
}

void CircleLayoutGroup::SetStartDirection(int value) {
  startDirection = value;
  RefreshLayout();
}

void CircleLayoutGroup::SetAngle(float angle) {
  angleDelta = angle;
  RefreshLayout();
}

void CircleLayoutGroup::RefreshLayout() {
  std::vector<engine::RectTransform*> active;
  for (engine::Transform* t : transform()->children())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t); rt && rt->gameObject()->activeSelf()) active.push_back(rt);
  const int m = static_cast<int>(active.size());
  if (m == 0) return;
  for (int k = 0; k < m; ++k) {
    // Reading order: left to right for the upward and rightward fans, top to bottom otherwise.
    const int a = startDirection > 1 ? k : m - 1 - k;
    // Half the total spread is taken off so that the fan is centred. Three children at 30 degrees
    // facing right get a = 2, 1, 0 and so 30, 0 and -30 degrees.
    const float degrees = startDirection * 90.0f + angleDelta * a - angleDelta * (m - 1) / 2.0f;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    engine::RectTransform* child = active[k];
    child->SetAnchoredPosition({radius * std::cos(rad), radius * std::sin(rad)});
    if (controlChildSize) {
      // Axis 0 is the width and axis 1 the height; with controlChildSize off, children keep their
      // own size.
      child->SetSizeWithCurrentAnchors(0, childSize.x);
      child->SetSizeWithCurrentAnchors(1, childSize.y);
    }
  }
}
