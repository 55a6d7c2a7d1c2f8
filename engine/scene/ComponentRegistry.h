#pragma once
// Component types by name, so that scene files and AddComponent("Name") can create them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // `bases` lists registry names the type also answers to in by-name lookups.
  static void Register(std::string name, Factory factory, std::vector<std::string> bases = {});
  template <class T>
  static bool Register(std::string name, std::vector<std::string> bases = {}) {
    Register(
        std::move(name), [] { return std::unique_ptr<Component>(new T()); }, std::move(bases));
    return true;
  }
  static void Unregister(std::string_view name);
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static bool IsA(const Component& component, std::string_view name);
};

}  // namespace engine

// Registers a component type under its class name when the library loads.
#define ENGINE_REGISTER_COMPONENT(Type) \
  static const bool kComponentRegistered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type)
