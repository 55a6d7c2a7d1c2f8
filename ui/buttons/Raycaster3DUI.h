#pragma once
// Lets code attach one callback per pointer event kind to the event trigger of its own object,
// typically a world object that the renderer raycaster reports.
#include <functional>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"

class Raycaster3DUI : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void(engine::PointerEventData&)>;

  std::string_view TypeName() const override { return "Raycaster3DUI"; }
  void Awake() override;

  // The first entry of that kind (a new one when there is none) loses its run-time listeners and
  // gets `callback`, so each kind carries the last callback given. Later entries of the same
  // kind are left as they are.
  void AddEventTrigger(engine::EventTriggerType eventType, Callback callback);

 private:
  engine::Ptr<engine::EventTrigger> _eventTrigger;
};
