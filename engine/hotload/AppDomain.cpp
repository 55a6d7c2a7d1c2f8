#include "engine/hotload/AppDomain.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
std::vector<std::unique_ptr<Assembly>>& Domain() {
  static std::vector<std::unique_ptr<Assembly>> assemblies;
  return assemblies;
}
}  // namespace

const StaticMethod* Type::GetMethod(std::string_view name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

Type& Assembly::DefineType(std::string name) {
  auto& slot = types_[name];
  if (!slot) slot = std::make_unique<Type>(std::move(name));
  return *slot;
}

const Type* Assembly::GetType(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Assembly::TypeNames() const {
  std::vector<std::string> out;
  for (auto& [name, type] : types_) out.push_back(name);
  return out;
}

Assembly& AppDomain::Define(std::string name) {
  Domain().push_back(std::make_unique<Assembly>(std::move(name)));
  return *Domain().back();
}

Assembly& AppDomain::Add(std::unique_ptr<Assembly> assembly) {
  Domain().push_back(std::move(assembly));
  return *Domain().back();
}

Assembly* AppDomain::Find(std::string_view simpleName) {
  for (auto& a : Domain())
    if (a->name() == simpleName) return a.get();
  return nullptr;
}

std::vector<Assembly*> AppDomain::GetAssemblies() {
  std::vector<Assembly*> out;
  for (auto& a : Domain()) out.push_back(a.get());
  return out;
}

void AppDomain::Remove(const Assembly* assembly) {
  std::erase_if(Domain(), [assembly](const auto& a) { return a.get() == assembly; });
}

std::any InvokeStatic(const Assembly& assembly, std::string_view type, std::string_view method,
                      std::vector<std::any> args) {
  const Type* t = assembly.GetType(type);
  if (!t) throw std::runtime_error("type '" + std::string(type) + "' not found in assembly '" + assembly.name() + "'");
  const StaticMethod* m = t->GetMethod(method);
  if (!m)
    throw std::runtime_error("method '" + std::string(method) + "' not found on type '" + std::string(type) + "'");
  return (*m)(args);
}

}  // namespace engine
