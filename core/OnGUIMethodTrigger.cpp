/*
 * Passes the engine's GUI event to a delegate and keeps the last awakened component as the
 * instance.
 */
#include "core/OnGUIMethodTrigger.h"

#include "core/DelegateCall.h"
#include "engine/serialize/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OnGUIMethodTrigger);

engine::Ptr<OnGUIMethodTrigger> OnGUIMethodTrigger::instance_;

void OnGUIMethodTrigger::Awake() { instance_ = this; }

void OnGUIMethodTrigger::OnGUI() {
  CallDelegate(OnGUIDel);
}
