#pragma once
// Component types by name, so that scene files and AddComponent("Name") can create them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/FrameCallbackTables.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // `bases` lists registry names the type also answers to in by-name lookups. A script
  // component made by a plain factory is listed under every frame callback.
  static void Register(std::string name, Factory factory, std::vector<std::string> bases = {});
  template <class T>
  static bool Register(std::string name, std::vector<std::string> bases = {}) {
    Register(
        std::move(name),
        [] {
          std::unique_ptr<T> component(new T());
          if constexpr (std::is_base_of_v<MonoBehaviour, T>)
            static_cast<MonoBehaviour&>(*component).frameCallbacks_ = FrameCallbackTableOf<T>();
          return std::unique_ptr<Component>(std::move(component));
        },
        std::move(bases));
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
