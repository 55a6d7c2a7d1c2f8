/*
 * Forwards engine events and one SDK message to delegates that other code assigns, so that code
 * without a component of its own can follow the frame loop and application state. An unset
 * delegate is skipped.
 */
#include "core/MonoBehaviorMethodTrigger.h"

#include "engine/serialize/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MonoBehaviorMethodTrigger);

engine::Ptr<MonoBehaviorMethodTrigger> MonoBehaviorMethodTrigger::instance_;

MonoBehaviorMethodTrigger::MonoBehaviorMethodTrigger() {
  // Messages are found by this string, so it must match the name the sender uses.
  RegisterMessage("TriggerMethodBySDK", [this](const std::string& arg) { TriggerMethodBySDK(arg); });
}

// A later component replaces the earlier one as the instance.
void MonoBehaviorMethodTrigger::Awake() { instance_ = this; }

void MonoBehaviorMethodTrigger::TriggerMethodBySDK(const std::string& arg) {
  if (OnTriggerMethodBySDKDel) OnTriggerMethodBySDKDel(arg);
}

void MonoBehaviorMethodTrigger::Update() {
  if (UpdateDel) UpdateDel();
}

void MonoBehaviorMethodTrigger::LateUpdate() {
  if (OnLateUpdate) OnLateUpdate();
}

void MonoBehaviorMethodTrigger::FixedUpdate() {
  if (OnFixedUpdate) OnFixedUpdate();
}

void MonoBehaviorMethodTrigger::OnApplicationQuit() {
  if (OnApplicationQuitDel) OnApplicationQuitDel();
}

void MonoBehaviorMethodTrigger::OnApplicationPause(bool paused) {
  if (OnApplicationPauseDel) OnApplicationPauseDel(paused);
}

void MonoBehaviorMethodTrigger::OnApplicationFocus(bool focused) {
  if (OnApplicationFocusDel) OnApplicationFocusDel(focused);
}
