#pragma once
// Pointer input for the UI: raycasts against graphics (front to back), then enter, exit, down,
// up, click, drag and scroll events sent up the hierarchy to the first object that handles them.
// Input arrives through the Inject* calls (from the player's input layer, or from tests).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class EventSystem : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "EventSystem"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  static EventSystem* current();

  int pixelDragThreshold = 10;
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go, PointerEventData* data = nullptr);

  // Every raycaster's hits, front to back.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  bool IsPointerOverGameObject(int pointerId = 0) const;

  void InjectPointerDown(Vector2 screenPosition, int pointerId = 0);
  void InjectPointerMove(Vector2 screenPosition, int pointerId = 0);
  void InjectPointerUp(Vector2 screenPosition, int pointerId = 0);
  void InjectClick(Vector2 screenPosition, int pointerId = 0);
  void InjectScroll(Vector2 screenPosition, Vector2 scrollDelta, int pointerId = 0);
  // Typed text for the selected object (an input field).
  void InjectText(const std::string& text);

  PointerEventData* pointerData(int pointerId);

 private:
  // Shared, so that a pointer's data outlives a handler destroying this event system mid-event.
  std::shared_ptr<PointerEventData> DataFor(int pointerId, Vector2 position);
  void UpdateRaycast(PointerEventData& data);
  static void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ProcessDrag(PointerEventData& data);
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  Ptr<GameObject> selected_;
};

}  // namespace engine
