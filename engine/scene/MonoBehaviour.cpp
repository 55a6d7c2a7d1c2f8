#include "engine/scene/MonoBehaviour.h"

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

bool MonoBehaviour::HasMethod(std::string_view methodName) const { return methods_.count(std::string(methodName)) > 0; }

bool MonoBehaviour::SendMessage(std::string_view methodName, const std::string& argument, bool required) {
  auto it = methods_.find(std::string(methodName));
  if (it == methods_.end()) {
    if (required) Debug::LogError("SendMessage " + std::string(methodName) + " has no receiver!");
    return false;
  }
  auto method = it->second;  // the call may register or remove methods
  World::Guard(this, [&] { method(argument); });
  return true;
}

void MonoBehaviour::RegisterMethod(std::string name, std::function<void()> method) {
  methods_[std::move(name)] = [m = std::move(method)](const std::string&) { m(); };
}

void MonoBehaviour::RegisterMessage(std::string name, std::function<void(const std::string&)> method) {
  methods_[std::move(name)] = std::move(method);
}

}  // namespace engine
