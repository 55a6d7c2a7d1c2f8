#pragma once
// Forwards the immediate-mode GUI pass to a delegate field. The last one created is `Instance`.
#include <functional>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class OnGUIMethodTrigger : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "OnGUIMethodTrigger"; }

  static OnGUIMethodTrigger* Instance() { return instance_.get(); }

  std::function<void()> OnGUIDel;

  void Awake() override;
  void OnGUI() override;

 private:
  static engine::Ptr<OnGUIMethodTrigger> instance_;
};
