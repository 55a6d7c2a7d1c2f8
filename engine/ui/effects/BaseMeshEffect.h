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
};

}  // namespace engine
