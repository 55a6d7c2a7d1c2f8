#pragma once
// Finds the graphics of its canvas under a pointer, front to back.
#include <string_view>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class Camera;

class GraphicRaycaster : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "GraphicRaycaster"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
  Camera* eventCamera() const;
  static std::vector<GraphicRaycaster*> All();

  bool ignoreReversedGraphics = true;
};

}  // namespace engine
