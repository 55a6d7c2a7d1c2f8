/*
 * Ties the operation system to the scene: Init makes sure one persistent component exists, and its
 * Update steps the system each frame.
 */
#include "core/async/AsyncOperationSystemDriver.h"

#include "core/async/AsyncOperationSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(AsyncOperationSystemDriver);

engine::Ptr<AsyncOperationSystemDriver> AsyncOperationSystemDriver::Driver;

void AsyncOperationSystemDriver::Init() {
  // A driver already being destroyed counts as missing, since it would soon stop stepping. A
  // running stopwatch is left alone, so repeated calls to Init are harmless.
  if (AsyncOperationSystemDriver* live = Driver.get(); live && !live->IsDestroying()) {
    // Operations would never be stepped again after DestroyAll otherwise.
    if (!AsyncOperationSystem::IsInitialized()) AsyncOperationSystem::Initialize();
    return;
  }
  engine::GameObject* object = engine::GameObject::Create("AsyncOperationSystemDriver");
  Driver = object->AddComponent<AsyncOperationSystemDriver>();
  engine::GameObject::DontDestroyOnLoad(object);
  AsyncOperationSystem::Initialize();
}

void AsyncOperationSystemDriver::SetOperationSystemMaxTimeSlice(std::int64_t timeMs) {
  AsyncOperationSystem::SetMaxTimeSlice(timeMs);
}

void AsyncOperationSystemDriver::Update() { AsyncOperationSystem::Update(); }
