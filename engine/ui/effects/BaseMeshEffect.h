#pragma once
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/effects/IMeshModifier.h"

namespace engine {

// Base of mesh effects: a component beside a graphic that modifies its mesh.
class BaseMeshEffect : public MonoBehaviour, public IMeshModifier {
 public:
  void OnEnable() override;
  void OnDisable() override;
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  // Enabled on an active object: only then does an effect change the mesh.
  bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
