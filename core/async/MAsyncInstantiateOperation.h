#pragma once
// Instantiates a scene-object template (a live object or a prefab document) in the operation's
// first update step, optionally at a position and rotation and under a parent.
#include <cstdint>
#include <memory>

#include "core/async/MAsyncOperation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"

class MAsyncInstantiateOperation final : public MAsyncOperation {
 public:
  enum class ESteps : std::int32_t { None = 0, Clone = 1, Done = 2 };

  MAsyncInstantiateOperation(engine::Object* prefab, bool setPositionAndRotation, engine::Vector3 position,
                             engine::Quaternion rotation, engine::Transform* parent, bool worldPositionStays);
  MAsyncInstantiateOperation(std::shared_ptr<const engine::Prefab> prefab, bool setPositionAndRotation,
                             engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent,
                             bool worldPositionStays);

  // Fails a not-done operation with "User cancelled !"; it then never instantiates.
  void Cancel();

  // Null when the template is absent or not a scene object (error logged by the engine).
  static engine::GameObject* InstantiateInternal(engine::Object* prefab, bool setPositionAndRotation,
                                                 engine::Vector3 position, engine::Quaternion rotation,
                                                 engine::Transform* parent, bool worldPositionStays);
  static engine::GameObject* InstantiateInternal(const engine::Prefab& prefab, bool setPositionAndRotation,
                                                 engine::Vector3 position, engine::Quaternion rotation,
                                                 engine::Transform* parent, bool worldPositionStays);

  engine::Ptr<engine::GameObject> Result;  // the object made; null before success

 protected:
  void InternalOnStart() override;
  void InternalOnUpdate() override;

 private:
  const engine::Ptr<engine::Object> _prefab;
  const std::shared_ptr<const engine::Prefab> _prefabDocument;
  const bool _setPositionAndRotation;
  const engine::Vector3 _position;
  const engine::Quaternion _rotation;
  const engine::Ptr<engine::Transform> _parent;  // a destroyed parent counts as absent
  const bool _worldPositionStays;
  ESteps _steps = ESteps::None;
};
