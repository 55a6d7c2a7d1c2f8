#pragma once
// Position, rotation and scale relative to the parent, and the object hierarchy itself.
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
 public:
  std::string_view TypeName() const override { return "Transform"; }
  void VisitFields(FieldVisitor& visitor) override;

  // Virtual so that a rectangle transform can derive its position from anchors.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;

  // Matrices include the local frame's own offset (a rectangle transform's pivot placement).
  virtual Matrix4x4 LocalMatrix() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by "name" or "a/b/c" path of child names; null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Bumped on every change of this transform or an ancestor; lets caches check staleness.
  unsigned hierarchyVersion() const;

 protected:
  // Hooks for rectangle transforms and the UI: local values changed, parent changed.
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}
  void MarkChanged();
  Vector3 localPosition_{};

 private:
  friend class GameObject;
  friend class World;
  void NotifyParentChanged();
  static void NotifyChildrenChanged(Transform* t);

  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
};

}  // namespace engine
