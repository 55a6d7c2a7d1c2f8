#include "engine/ui/events/EventTrigger.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::Entry::VisitFields(FieldVisitor& v) {
  v.Field("eventID", eventID);
  v.Field("callback", callback);
}

void EventTrigger::VisitFields(FieldVisitor& v) { v.Field("m_Delegates", triggers); }

void EventTrigger::Fire(EventTriggerType type, PointerEventData& d) {
  // By index and while alive: an entry's callback may add or remove entries (those added wait for
  // the next event) or destroy this trigger.
  Ptr<EventTrigger> alive(this);
  const std::size_t count = triggers.size();
  for (std::size_t i = 0; alive && i < std::min(count, triggers.size()); ++i)
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(d);
}

}  // namespace engine
