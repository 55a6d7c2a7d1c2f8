/*
 * Clones a template in a single update step and reports the outcome through the base operation.
 * The template is either a live scene object or a prefab document, and each has its own
 * InstantiateInternal overload; both create the copy under the parent first and then correct its
 * placement. Starting only arms the Clone step, so a Cancel before the first update prevents the
 * copy from being made.
 */
#include "core/async/MAsyncInstantiateOperation.h"

#include "engine/base/Debug.h"
#include "engine/scene/Transform.h"

namespace {

// Sets the local scale that gives `worldScale` under the transform's parent, as reparenting with
// the world placement kept does (a zero parent axis gives zero).
void SetWorldScale(engine::Transform* t, engine::Vector3 worldScale) {
  // Divides each axis by the parent's world scale: a wanted scale of 2 under a parent scaled 4
  // gives a local scale of 0.5.
  const engine::Transform* parent = t->parent();
  const engine::Vector3 ps = parent ? parent->lossyScale() : engine::Vector3::one();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  t->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
}

// Places a fresh copy as the four instantiate forms do.
void Place(engine::GameObject* copy, engine::Transform* original, bool setPositionAndRotation, engine::Vector3 position,
           engine::Quaternion rotation, engine::Transform* parent, bool worldPositionStays) {
  if (!copy) return;
  engine::Transform* t = copy->transform();
  // An explicit placement wins over worldPositionStays and leaves the scale alone. When neither
  // branch applies, the copy keeps the placement the engine gave it.
  if (setPositionAndRotation) {
    t->SetPosition(position);
    t->SetRotation(rotation);
  } else if (parent && worldPositionStays && original) {
    // The copy already sits under its parent, so the original's world placement has to be written
    // back.
    t->SetPosition(original->position());
    t->SetRotation(original->rotation());
    SetWorldScale(t, original->lossyScale());
  }
}

}  // namespace

MAsyncInstantiateOperation::MAsyncInstantiateOperation(engine::Object* prefab, bool setPositionAndRotation,
                                                       engine::Vector3 position, engine::Quaternion rotation,
                                                       engine::Transform* parent, bool worldPositionStays)
    : _prefab(prefab),
      _setPositionAndRotation(setPositionAndRotation),
      _position(position),
      _rotation(rotation),
      _parent(parent),
      _worldPositionStays(worldPositionStays) {}

MAsyncInstantiateOperation::MAsyncInstantiateOperation(std::shared_ptr<const engine::Prefab> prefab,
                                                       bool setPositionAndRotation, engine::Vector3 position,
                                                       engine::Quaternion rotation, engine::Transform* parent,
                                                       bool worldPositionStays)
    : _prefabDocument(std::move(prefab)),
      _setPositionAndRotation(setPositionAndRotation),
      _position(position),
      _rotation(rotation),
      _parent(parent),
      _worldPositionStays(worldPositionStays) {}

void MAsyncInstantiateOperation::InternalOnStart() { _steps = ESteps::Clone; }

void MAsyncInstantiateOperation::InternalOnUpdate() {
  if (_steps != ESteps::Clone) return;
  // The live template is held by a pointer that can read as null by now, so it is checked here
  // rather than in the constructor. A prefab document is owned by the operation and needs no such
  // check.
  engine::Object* live = _prefab.get();
  if (!_prefabDocument && (!live || live->IsDestroying())) {
    _steps = ESteps::Done;
    SetStatus(EAsyncOperationStatus::Failed);
    SetError("prefab is null.");
  } else {
    engine::GameObject* made = _prefabDocument
                                   ? InstantiateInternal(*_prefabDocument, _setPositionAndRotation, _position,
                                                         _rotation, _parent.get(), _worldPositionStays)
                                   : InstantiateInternal(live, _setPositionAndRotation, _position, _rotation,
                                                         _parent.get(), _worldPositionStays);
    _steps = ESteps::Done;
    // Stored before SetFinish, because completion callbacks may read it.
    Result = made;
    if (made) {
      SetStatus(EAsyncOperationStatus::Succeed);
    } else {
      SetStatus(EAsyncOperationStatus::Failed);
      // A live object that is not a GameObject gets its own message; a document or a real
      // GameObject that produced no copy gets the general one.
      SetError(dynamic_cast<engine::GameObject*>(live) || _prefabDocument ? "instantiate failed."
                                                                          : "prefab is not a scene object.");
    }
  }
  // Finishes within the same step, so callbacks run now; the system's step then sees the operation
  // as finished and does not finish it again.
  SetFinish();
}

// Callbacks do not run here; they wait for the system's next step, which finishes the operation.
void MAsyncInstantiateOperation::Cancel() {
  if (IsDone()) return;
  _steps = ESteps::Done;
  SetStatus(EAsyncOperationStatus::Failed);
  SetError("User cancelled !");
}

engine::GameObject* MAsyncInstantiateOperation::InstantiateInternal(engine::Object* prefab, bool setPositionAndRotation,
                                                                    engine::Vector3 position,
                                                                    engine::Quaternion rotation,
                                                                    engine::Transform* parent,
                                                                    bool worldPositionStays) {
  if (!prefab) return nullptr;
  // Components and other engine objects are refused here, even when they belong to a GameObject.
  auto* original = dynamic_cast<engine::GameObject*>(prefab);
  if (!original) {
    engine::Debug::LogError("The Object you want to instantiate is not a GameObject: " + prefab->name());
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(original, parent);
  Place(copy, original->transform(), setPositionAndRotation, position, rotation, parent, worldPositionStays);
  return copy;
}

engine::GameObject* MAsyncInstantiateOperation::InstantiateInternal(
    const engine::Prefab& prefab, bool setPositionAndRotation, engine::Vector3 position, engine::Quaternion rotation,
    engine::Transform* parent, bool worldPositionStays) {
  engine::GameObject* copy = engine::Instantiate(prefab, parent);
  // A document's root placement is its own; "world position stays" keeps it in world space.
  if (copy && parent && worldPositionStays && !setPositionAndRotation) {
    // The document's root values are read as local and written back as world values: a root at (1,
    // 0, 0) under a parent at (10, 0, 0) ends at world (1, 0, 0), not (11, 0, 0).
    engine::Vector3 local = copy->transform()->localPosition();
    engine::Quaternion localRotation = copy->transform()->localRotation();
    engine::Vector3 localScale = copy->transform()->localScale();
    copy->transform()->SetPosition(local);
    copy->transform()->SetRotation(localRotation);
    SetWorldScale(copy->transform(), localScale);
    return copy;
  }
  // With no original to copy from, this call changes the copy only when an explicit position and
  // rotation were asked for.
  Place(copy, nullptr, setPositionAndRotation, position, rotation, parent, worldPositionStays);
  return copy;
}
