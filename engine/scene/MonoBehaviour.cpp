/*
 * Keeps a script component's methods by name and calls them on request. Both kinds of registration
 * fill one table of functions taking a text argument, created on first use; lookups never create
 * it.
 */
#include "engine/scene/MonoBehaviour.h"

#include "engine/base/Debug.h"
#include "engine/scene/FrameCallbackTables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Defined here because the table's header includes MonoBehaviour.h, whose member initializer
// already needs this function.
const FrameCallbackTable* AnyTypeFrameCallbackTable() { return &frame_callbacks_detail::kAnyTypeTable; }

MonoBehaviour::NamedMembers& MonoBehaviour::named() {
  if (!named_) named_ = std::make_unique<NamedMembers>();
  return *named_;
}

const std::function<void(const std::string&)>* MonoBehaviour::FindMethod(std::string_view name) const {
  if (!named_) return nullptr;
  auto it = named_->methods.find(std::string(name));
  return it == named_->methods.end() ? nullptr : &it->second;
}

bool MonoBehaviour::HasMethod(std::string_view methodName) const { return FindMethod(methodName) != nullptr; }

// The result tells only whether the name was registered, not how the call went.
bool MonoBehaviour::SendMessage(std::string_view methodName, const std::string& argument, bool required) {
  const auto* found = FindMethod(methodName);
  if (!found) {
    if (required) Debug::LogError("SendMessage " + std::string(methodName) + " has no receiver!");
    return false;
  }
  auto method = *found;  // the call may register or remove methods
  World::Guard(this, [&] { method(argument); });
  return true;
}

// The wrapper drops the argument. Registering a name again, through either function, replaces the
// earlier method.
void MonoBehaviour::RegisterMethod(std::string name, std::function<void()> method) {
  named().methods[std::move(name)] = [m = std::move(method)](const std::string&) { m(); };
}

void MonoBehaviour::RegisterMessage(std::string name, std::function<void(const std::string&)> method) {
  named().methods[std::move(name)] = std::move(method);
}

}  // namespace engine
