#include "core/forwarders/MonoBehaviorMethodTrigger.h"

#include "core/util/DelegateCall.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MonoBehaviorMethodTrigger);

engine::Ptr<MonoBehaviorMethodTrigger> MonoBehaviorMethodTrigger::instance_;

MonoBehaviorMethodTrigger::MonoBehaviorMethodTrigger() {
  RegisterMessage("TriggerMethodBySDK", [this](const std::string& arg) { TriggerMethodBySDK(arg); });
}

void MonoBehaviorMethodTrigger::Awake() { instance_ = this; }

void MonoBehaviorMethodTrigger::TriggerMethodBySDK(const std::string& arg) {
  CallDelegate(OnTriggerMethodBySDKDel, arg);
}

void MonoBehaviorMethodTrigger::Update() { CallDelegate(UpdateDel); }

void MonoBehaviorMethodTrigger::LateUpdate() { CallDelegate(OnLateUpdate); }

void MonoBehaviorMethodTrigger::FixedUpdate() { CallDelegate(OnFixedUpdate); }

void MonoBehaviorMethodTrigger::OnApplicationQuit() { CallDelegate(OnApplicationQuitDel); }

void MonoBehaviorMethodTrigger::OnApplicationPause(bool paused) { CallDelegate(OnApplicationPauseDel, paused); }

void MonoBehaviorMethodTrigger::OnApplicationFocus(bool focused) { CallDelegate(OnApplicationFocusDel, focused); }
