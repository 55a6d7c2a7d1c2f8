/*
 * Keeps one process-wide map from type name to factory and base names, which creation and by-name
 * type checks both read. ResolveComponent is separate: it searches a live object's components with
 * a caller's predicate.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Entry {
  ComponentRegistry::Factory factory;
  std::vector<std::string> bases;
};

// The type table is process-wide like the code it describes: library and module load time.
std::map<std::string, Entry, std::less<>>& Table() {
  // Built on first use, so registrations run by static initialisers in other source files find it
  // ready whatever their order.
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory, std::vector<std::string> bases) {
  // Registering a name again replaces both its factory and its bases.
  Table()[std::move(name)] = Entry{std::move(factory), std::move(bases)};
}

void ComponentRegistry::Unregister(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) Table().erase(it);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  return it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

bool ComponentRegistry::IsA(const Component& component, std::string_view name) {
  std::string_view own = component.TypeName();
  if (own == name) return true;
  auto it = Table().find(own);
  if (it == Table().end()) return false;
  // Bases are not followed further: if A lists B and B lists C, A answers to C only by listing C
  // itself.
  return std::find(it->second.bases.begin(), it->second.bases.end(), name) != it->second.bases.end();
}

Component* ResolveComponent(Object* object, bool (*matches)(Object*)) {
  auto* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    // A component stands for its object, so its siblings are searched too.
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return nullptr;
  for (Component* c : go->components())
    if (matches(c)) return c;
  return nullptr;
}

}  // namespace engine
