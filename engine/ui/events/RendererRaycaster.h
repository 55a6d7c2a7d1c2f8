#pragma once
// Finds the world renderers under a pointer for the event system, so that handlers on world
// objects (an event trigger on a sprite) receive pointer events. It sits on a camera's object and
// tests each enabled renderer's bounds as projected into that camera's pixels: no physics, no
// per-pixel shape. Hits come nearest first; at one depth the one drawn on top first.
#include <string_view>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class Camera;

class RendererRaycaster : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "RendererRaycaster"; }
  void OnEnable() override;
  void OnDisable() override;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
  Camera* eventCamera() const;
  static std::vector<RendererRaycaster*> All();
};

}  // namespace engine
