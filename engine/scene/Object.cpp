/*
 * Gives each object its identity and alive token, and hands destruction requests to the current
 * world; without one, Destroy logs an error and DestroyImmediate does nothing.
 */
#include "engine/scene/Object.h"

#include <atomic>

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

// Only the token's lifetime matters, not its value; it is released after derived destructors have
// run.
Object::Object() : alive_(std::make_shared<const char>(0)), instanceId_(g_nextInstanceId++) {}
Object::Object(std::string name)
    : name_(std::move(name)), alive_(std::make_shared<const char>(0)), instanceId_(g_nextInstanceId++) {}
Object::~Object() = default;

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (World* w = World::Current()) {
    w->Destroy(object, delaySeconds);
  } else {
    Debug::LogError("Destroy called without a running player");
  }
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

}  // namespace engine
