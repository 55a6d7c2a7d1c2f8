/*
 * Holds the transform hierarchy and computes world values by walking up parent_ on each call.
 * parent_ and the parent's children_ are two halves of one link and must change together, as
 * SetParent does. Changes raise version_, from which hierarchyVersion lets a reader notice a
 * change here or in an ancestor. Reparenting relinks first, then refreshes activation, and only
 * then notifies scripts.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

namespace engine {

// Rotation is visited as Euler angles in a copy and written back only when reading, so saving does
// not alter the stored quaternion.
void Transform::VisitFields(FieldVisitor& v) {
  Vector3 p = localPosition_;
  Vector3 euler = localEulerAngles();
  Vector3 s = localScale_;
  v.Field("localPosition", p);
  v.Field("localEulerAngles", euler);
  v.Field("localScale", s);
  if (v.IsReading()) {
    localPosition_ = p;
    localRotation_ = Quaternion::Euler(euler);
    localScale_ = s;
    MarkChanged();
  }
}

void Transform::MarkChanged() {
  ++version_;
  OnTransformChanged();
}

// Mixes the versions up to the root, where order and depth count: a lone transform at version 0
// gives 1, and under a parent at version 0 gives 1 * 31 + 1 = 32. Overflow wraps, so compare
// results only for equality.
unsigned Transform::hierarchyVersion() const {
  unsigned v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = v * 31u + t->version_ + 1u;
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = LocalMatrix();
  for (const Transform* t = parent_; t; t = t->parent_) m = t->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

// The setter is virtual, so a RectTransform turns the result into an anchored position.
void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

// A plain product per axis, which ignores any rotation between the levels.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Follows direct children, one name per level, as in "Panel/Title". The first child with a
// matching name is taken without trying later namesakes, and inactive children count too. An empty
// path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after removal, so the index refers to the list without this child. SetAsLastSibling
  // relies on it: of 3 children it asks for 3, which becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  ++version_;
  NotifyChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  Matrix4x4 world = localToWorldMatrix();
  // World values must be taken before relinking, because they are computed through parent_.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  (void)world;
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // A parent axis scaled to 0 cannot be undone, so the local scale becomes 0 there; otherwise
    // world scale 2 under parent scale 4 gives 0.5.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    localRotation_ = parent ? parent->rotation().inverse() * worldRot : worldRot;
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  ++version_;
  OnParentChanged();
  // Activation callbacks may destroy this object or either parent.
  Ptr<Transform> self(this), oldAlive(old), parentAlive(parent);
  gameObject()->world().RefreshActivation(gameObject());
  if (self) NotifyParentChanged();
  if (oldAlive) NotifyChildrenChanged(old);
  if (self && parentAlive) NotifyChildrenChanged(parent);
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, which would break a loop over the list itself.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr);
}

void Transform::NotifyParentChanged() {
  World::Scratch& scratch = gameObject()->world().scratch();
  auto targets = scratch.behaviours.Borrow();
  auto stack = scratch.transforms.Borrow();
  stack->push_back(this);
  while (!stack->empty()) {
    Transform* t = stack->back();
    stack->pop_back();
    // SetParent has already called the hook for this transform; the ones below learn here that an
    // ancestor changed.
    if (t != this) t->OnParentChanged();
    t->gameObject()->AppendBehaviours(*targets);
    for (Transform* child : t->children_) stack->push_back(child);
  }
  // Scripts are called once the whole subtree is collected, so a callback that reparents or
  // destroys objects cannot disturb the walk.
  for (auto& p : *targets)
    // Components still waiting for their creation callbacks (a batch being built) hear nothing.
    if (MonoBehaviour* mb = p.get(); mb && mb->awoken_ && mb->gameObject()->activeInHierarchy())
      World::Guard(mb, [&] {
        mb->OnTransformParentChanged();
        mb->OnCanvasHierarchyChanged();
      });
}

// Reaches the scripts on this one object, not those on its children.
void Transform::NotifyChildrenChanged(Transform* t) {
  auto refs = t->gameObject()->world().scratch().components.Borrow();
  t->gameObject()->AppendComponentRefs(*refs);
  for (const Ptr<Component>& c : *refs)
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get()); mb && mb->awoken_ && mb->gameObject()->activeInHierarchy())
      World::Guard(mb, [&] { mb->OnTransformChildrenChanged(); });
}

}  // namespace engine
