#pragma once
// Forwards the engine's frame, late-frame, fixed-step, quit, pause and focus callbacks, and the
// native plug-ins' message "TriggerMethodBySDK", to delegate fields, so that code without
// components of its own can hook the frame loop. The last one created is `Instance`.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class MonoBehaviorMethodTrigger : public engine::MonoBehaviour {
 public:
  MonoBehaviorMethodTrigger();
  std::string_view TypeName() const override { return "MonoBehaviorMethodTrigger"; }

  static MonoBehaviorMethodTrigger* Instance() { return instance_.get(); }

  std::function<void()> UpdateDel;
  std::function<void()> OnLateUpdate;
  std::function<void()> OnFixedUpdate;
  std::function<void()> OnApplicationQuitDel;
  std::function<void(bool)> OnApplicationPauseDel;
  std::function<void(bool)> OnApplicationFocusDel;
  std::function<void()> OnGUIDel;  // kept for the game code; this component never calls it
  std::function<void(const std::string&)> OnTriggerMethodBySDKDel;

  // The entry that native plug-ins reach by sending the message "TriggerMethodBySDK" to this
  // component's object.
  void TriggerMethodBySDK(const std::string& arg);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  static engine::Ptr<MonoBehaviorMethodTrigger> instance_;
};
