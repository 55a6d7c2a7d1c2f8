/*
 * Looks up the object's event trigger once, in Awake, and later installs callbacks into that
 * trigger's entry list. Without a trigger, AddEventTrigger logs an error and drops the callback.
 */
#include "ui/buttons/Raycaster3DUI.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

static const bool kRaycaster3DUIRegistered = engine::ComponentRegistry::Register<Raycaster3DUI>("Raycaster3DUI");

void Raycaster3DUI::Awake() { _eventTrigger = GetComponent<engine::EventTrigger>(); }

void Raycaster3DUI::AddEventTrigger(engine::EventTriggerType eventType, Callback callback) {
  engine::EventTrigger* trigger = _eventTrigger.get();
  if (!trigger) {
    engine::Debug::LogError("Raycaster3DUI: no event trigger on '" + gameObject()->name() + "'");
    return;
  }
  auto& entries = trigger->triggers;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [eventType](const engine::EventTrigger::Entry& e) { return e.eventID == eventType; });
  if (it == entries.end()) {
    // Growing the list can invalidate `it`, so it is set again to the entry just appended.
    entries.emplace_back().eventID = eventType;
    it = std::prev(entries.end());
  }
  it->callback.RemoveAllListeners();
  it->callback.AddListener(std::move(callback));
}
