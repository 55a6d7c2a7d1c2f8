#include "core/forwarders/OnGUIMethodTrigger.h"

#include "core/util/DelegateCall.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OnGUIMethodTrigger);

engine::Ptr<OnGUIMethodTrigger> OnGUIMethodTrigger::instance_;

void OnGUIMethodTrigger::Awake() { instance_ = this; }

void OnGUIMethodTrigger::OnGUI() { CallDelegate(OnGUIDel); }
