/*
 * Derives a rectangle and local position from anchors, pivot, size delta and anchored position.
 * Nothing is cached: each read climbs through the parents' rectangles until a parent is missing or
 * is a plain transform, which counts as an empty rectangle. The x and y of the position live in
 * anchoredPosition_, while z stays in the base's localPosition_. Changes that can affect size go
 * through NotifyDimensionsChanged, which tells scripts below; pure moves only call MarkChanged.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

void RectTransform::VisitFields(FieldVisitor& v) {
  Transform::VisitFields(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("anchoredPosition", anchoredPosition_);
  if (v.IsReading()) NotifyDimensionsChanged();
}

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

// Size is the anchored share of the parent plus sizeDelta. With a parent 800 wide, anchors 0 to 1
// and sizeDelta.x -20, the width is 780; pivot 0.5 then puts the left edge at -390.
Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  Vector2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
               (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The reference point lies between the anchors at the pivot's fraction. In a parent spanning x
// -400 to 400, both anchors at 0 give -400, so an anchored x of 50 yields -350. SetLocalPosition
// inverts this and must use the same formula.
Vector3 RectTransform::localPosition() const {
  Rect pr = ParentRect();
  Vector2 ref = pr.position() + Vector2::Scale(Lerp2(anchorMin_, anchorMax_, pivot_), pr.size());
  return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Rect pr = ParentRect();
  Vector2 ref = pr.position() + Vector2::Scale(Lerp2(anchorMin_, anchorMax_, pivot_), pr.size());
  anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
  localPosition_.z = p.z;
  MarkChanged();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  localPosition_.z = v.z;
  MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  NotifyDimensionsChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  NotifyDimensionsChanged();
}
void RectTransform::SetPivot(Vector2 v) {
  if (pivot_ == v) return;
  pivot_ = v;
  NotifyDimensionsChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  NotifyDimensionsChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  MarkChanged();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  NotifyDimensionsChanged();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  NotifyDimensionsChanged();
}

// Solves the size formula of rect() for sizeDelta: size 300 in a parent 800 wide with an anchor
// span of 0.5 stores 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  Vector2 sd = sizeDelta_;
  float parentSize = axis == 0 ? pr.width : pr.height;
  float anchorSpan = axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  (axis == 0 ? sd.x : sd.y) = size - parentSize * anchorSpan;
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
  int axis = (edge == 2 || edge == 3) ? 1 : 0;
  bool end = edge == 2 || edge == 1;
  float anchorValue = end ? 1.0f : 0.0f;
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
  (axis == 0 ? amin.x : amin.y) = anchorValue;
  (axis == 0 ? amax.x : amax.y) = anchorValue;
  (axis == 0 ? sd.x : sd.y) = size;
  float piv = axis == 0 ? pivot_.x : pivot_.y;
  // The position is that of the pivot, measured from the edge: right edge, inset 10, size 100,
  // pivot 0.5 gives -10 - 50 = -60; the left edge gives 60.
  float pos = end ? -inset - size * (1 - piv) : inset + size * piv;
  (axis == 0 ? ap.x : ap.y) = pos;
  anchorMin_ = amin;
  anchorMax_ = amax;
  sizeDelta_ = sd;
  anchoredPosition_ = ap;
  NotifyDimensionsChanged();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& c) const {
  Rect r = rect();
  c[0] = {r.xMin(), r.yMin(), 0};
  c[1] = {r.xMin(), r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
  GetLocalCorners(c);
  Matrix4x4 m = localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint3x4(p);
}

void RectTransform::OnTransformChanged() {}

void RectTransform::OnParentChanged() { NotifyDimensionsChanged(); }

void RectTransform::NotifyDimensionsChanged() {
  MarkChanged();
  // A transform not yet attached to an object has no scripts to tell.
  if (!gameObject()) return;
  World::Scratch& scratch = gameObject()->world().scratch();
  auto targets = scratch.behaviours.Borrow();
  auto stack = scratch.transforms.Borrow();
  stack->push_back(this);
  while (!stack->empty()) {
    Transform* t = stack->back();
    stack->pop_back();
    // A plain transform ends the descent, since rectangles below it do not depend on this one.
    if (!dynamic_cast<RectTransform*>(t)) continue;
    t->gameObject()->AppendBehaviours(*targets);
    for (Transform* child : t->children()) stack->push_back(child);
  }
  // Callbacks start only after the walk has finished, so they may change the hierarchy; a script
  // destroyed meanwhile reads as null.
  for (auto& p : *targets)
    if (MonoBehaviour* mb = p.get(); mb && mb->gameObject()->activeInHierarchy() && mb->enabled())
      World::Guard(mb, [&] { mb->OnRectTransformDimensionsChange(); });
}

}  // namespace engine
