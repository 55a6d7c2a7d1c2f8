#pragma once
// The scene object that runs AsyncOperationSystem's per-frame step; kept across scene loads.
#include <cstdint>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class AsyncOperationSystemDriver : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "AsyncOperationSystemDriver"; }

  // Creates the driver object when there is no live one and starts the system's stopwatch;
  // with a live driver, only restarts a stopwatch that DestroyAll stopped.
  static void Init();
  static void SetOperationSystemMaxTimeSlice(std::int64_t timeMs);
  // The live driver, or null.
  static AsyncOperationSystemDriver* Current() { return Driver.get(); }

 private:
  void Update() override;

  static engine::Ptr<AsyncOperationSystemDriver> Driver;
};
