#pragma once
// The in-process assembly registry: named assemblies holding types holding static methods,
// looked up and invoked by name (the hot-update code run time's reflection surface).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The assembly that holds the game's own scripts when no module is loaded from bytes.
inline constexpr std::string_view kDefaultScriptAssemblyName = "GameScripts";

using StaticMethod = std::function<std::any(std::span<std::any> args)>;

class Type {
 public:
  explicit Type(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void AddMethod(std::string name, StaticMethod method) { methods_[std::move(name)] = std::move(method); }
  // Null when the type has no static method of that name.
  const StaticMethod* GetMethod(std::string_view name) const;

 private:
  std::string name_;
  std::map<std::string, StaticMethod, std::less<>> methods_;
};

class Assembly {
 public:
  explicit Assembly(std::string name) : name_(std::move(name)) {}
  // The simple name, compared exactly.
  const std::string& name() const { return name_; }
  Type& DefineType(std::string name);
  // Null when the assembly has no type of that name.
  const Type* GetType(std::string_view name) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<Type>, std::less<>> types_;
};

// The current domain: assemblies in load order. Loading is process-wide like the code it
// represents; modules cannot be unloaded, but tests may remove what they registered.
class AppDomain {
 public:
  static Assembly& Define(std::string name);  // a new assembly appended to the domain
  static Assembly& Add(std::unique_ptr<Assembly> assembly);
  static Assembly* Find(std::string_view simpleName);  // the first of that name
  static std::vector<Assembly*> GetAssemblies();
  static void Remove(const Assembly* assembly);
};

// Invokes a static method with the given arguments; throws std::runtime_error naming what is
// missing when the type or method is absent.
std::any InvokeStatic(const Assembly& assembly, std::string_view type, std::string_view method,
                      std::vector<std::any> args);

}  // namespace engine
