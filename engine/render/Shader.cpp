/*
 * Keeps three stores: property names interned to ids for the whole process, factories for the
 * built-in shaders, and a map of live shaders for each player. Static initialisers fill the
 * factory table; a player's map is built from it when its PlayerShaders is constructed, and later
 * registrations touch only that map. Lookups go to the current player's map, or to the factories
 * when no player is current. The process-wide tables are guarded by mutexes, while the player maps
 * have no lock of their own.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Interned property names; ids index `names`. Players may run on several threads, and all of
// them intern into this one table.
struct NameHash {
  using is_transparent = void;
  // With is_transparent and std::equal_to<>, the map can be searched by string_view without
  // building a std::string for each lookup.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct PropertyTable {
  std::shared_mutex mutex;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::vector<std::string> names;
};

// A local static is built on first call, so static initialisers in other source files can intern
// names whatever order they run in.
PropertyTable& Properties() {
  static PropertyTable table;
  return table;
}

class UIDefaultShader final : public Shader {
 public:
  UIDefaultShader()
      : Shader("UI/Default", {{"_MainTex", ShaderPropertyType::Texture, {}},
                              {"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                              {"_StencilComp", ShaderPropertyType::Float, {8, 0, 0, 0}},
                              {"_Stencil", ShaderPropertyType::Float, {0, 0, 0, 0}},
                              {"_StencilOp", ShaderPropertyType::Float, {0, 0, 0, 0}},
                              {"_StencilWriteMask", ShaderPropertyType::Float, {255, 0, 0, 0}},
                              {"_StencilReadMask", ShaderPropertyType::Float, {255, 0, 0, 0}},
                              {"_ColorMask", ShaderPropertyType::Float, {15, 0, 0, 0}}}) {}

  // Uses just the material's colour; the stencil and mask properties declared above play no part
  // in a full-frame pass.
  void Blit(const Texture& src, RenderTexture& dst, const Material& material) const override {
    Graphics::BlitTinted(src, dst, material.color());
  }
};

class FunctionShader final : public Shader {
 public:
  FunctionShader(std::string name, ShaderRegistry::BlitFunction blit, std::vector<ShaderProperty> properties)
      : Shader(std::move(name), std::move(properties)), blit_(std::move(blit)) {}

  void Blit(const Texture& src, RenderTexture& dst, const Material& material) const override {
    // Calling an empty std::function would throw, so a shader registered without a function falls
    // back to the plain copy.
    if (blit_) {
      blit_(src, dst, material);
    } else {
      Shader::Blit(src, dst, material);
    }
  }

 private:
  ShaderRegistry::BlitFunction blit_;
};

using ShaderMap = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;

// The shaders the build includes, filled by static initialisers (and by modules loaded later,
// hence the lock).
struct BuiltinTable {
  std::mutex mutex;
  std::map<std::string, ShaderRegistry::Factory, std::less<>> factories;
};

// Built on first call, because AddBuiltin() runs from static initialisers that may come before
// this file's own.
BuiltinTable& Builtins() {
  static BuiltinTable table;
  return table;
}

// Returns a copy so that callers can run the factories with the mutex released; a factory that
// called AddBuiltin() under the lock would block on it.
std::map<std::string, ShaderRegistry::Factory, std::less<>> BuiltinFactories() {
  BuiltinTable& table = Builtins();
  std::lock_guard lock(table.mutex);
  return table.factories;
}

// Factory shaders are new on each call, while "UI/Default" is the one shared instance. It goes in
// first, so a factory added under that name takes its place. Entries are keyed by the name given
// to AddBuiltin(), and a factory that returns null adds nothing.
ShaderMap MakeBuiltins() {
  ShaderMap shaders;
  shaders.emplace(Shader::defaultUI()->name(), Shader::defaultUI());
  // Made outside the lock: a factory may intern property names or log.
  for (const auto& [name, make] : BuiltinFactories())
    if (auto shader = make()) shaders[name] = std::move(shader);
  return shaders;
}

// One player's registry.
struct PlayerShaders {
  explicit PlayerShaders(Player&) : shaders(MakeBuiltins()) {}
  ShaderMap shaders;
};

// Null when no player is current on this call; callers choose their own fallback.
ShaderMap* CurrentShaders() {
  Player* player = Player::Current();
  return player ? &player->Service<PlayerShaders>().shaders : nullptr;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {
  // propertyIds_[i] is the id of properties_[i]. Neither list changes after construction, so
  // pointers from FindProperty() last as long as the shader.
  propertyIds_.reserve(properties_.size());
  for (const auto& p : properties_) propertyIds_.push_back(PropertyToID(p.name));
}

Shader::~Shader() = default;

// Compares ids, not strings; if a name was declared twice, the first declaration wins.
const ShaderProperty* Shader::FindProperty(int propertyId) const {
  for (std::size_t i = 0; i < propertyIds_.size(); ++i)
    if (propertyIds_[i] == propertyId) return &properties_[i];
  return nullptr;
}

// Asking about a name nobody has used still interns it, as PropertyToID() adds what it does not
// find.
bool Shader::HasProperty(std::string_view propertyName) const { return FindProperty(PropertyToID(propertyName)); }

void Shader::Blit(const Texture& src, RenderTexture& dst, const Material&) const { Graphics::Blit(src, dst); }

// Stops at the shorter of the two spans.
void Shader::ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out, const Material&) const {
  for (std::size_t i = 0; i < fragments.size() && i < out.size(); ++i) out[i] = fragments[i].texel * fragments[i].color;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) { return ShaderRegistry::Find(name); }

const std::shared_ptr<Shader>& Shader::defaultUI() {
  static const std::shared_ptr<Shader> shader = std::make_shared<UIDefaultShader>();
  return shader;
}

// Known names, the common case, need only the shared lock, so threads can look them up together.
// Names are never removed, which keeps each id valid as an index.
int Shader::PropertyToID(std::string_view propertyName) {
  PropertyTable& table = Properties();
  {
    std::shared_lock read(table.mutex);
    if (auto it = table.ids.find(propertyName); it != table.ids.end()) return it->second;
  }
  std::unique_lock write(table.mutex);
  // Looked up again because another thread may have added the name between the release of the
  // shared lock and this one; without it the name could get two ids.
  if (auto it = table.ids.find(propertyName); it != table.ids.end()) return it->second;
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(propertyName);
  table.ids.emplace(std::string(propertyName), id);
  return id;
}

// Returns a copy, since a reference into names could dangle once another thread's insertion
// reallocates the vector. Unknown ids give an empty string.
std::string Shader::PropertyName(int propertyId) {
  PropertyTable& table = Properties();
  std::shared_lock read(table.mutex);
  if (propertyId < 0 || propertyId >= static_cast<int>(table.names.size())) return {};
  return table.names[propertyId];
}

bool ShaderRegistry::AddBuiltin(std::string name, Factory make) {
  BuiltinTable& table = Builtins();
  std::lock_guard lock(table.mutex);
  table.factories[std::move(name)] = std::move(make);
  return true;
}

// Replacing an entry drops only the map's reference; whoever already holds the earlier shader
// keeps it.
void ShaderRegistry::Register(std::shared_ptr<Shader> shader) {
  if (!shader) return;
  ShaderMap* shaders = CurrentShaders();
  if (!shaders) {
    Debug::LogError("ShaderRegistry: no running player; shader '" + shader->name() + "' not registered");
    return;
  }
  std::string name = shader->name();
  (*shaders)[std::move(name)] = std::move(shader);
}

// The shader is returned even when no player is current and the registration was refused, so a
// non-null result does not prove that Find() will see it.
std::shared_ptr<Shader> ShaderRegistry::Register(std::string name, BlitFunction blit,
                                                 std::vector<ShaderProperty> properties) {
  auto shader = std::make_shared<FunctionShader>(std::move(name), std::move(blit), std::move(properties));
  Register(shader);
  return shader;
}

bool ShaderRegistry::Unregister(std::string_view name) {
  ShaderMap* shaders = CurrentShaders();
  if (!shaders) return false;
  auto it = shaders->find(name);
  if (it == shaders->end()) return false;
  shaders->erase(it);
  return true;
}

// With a current player its map alone decides: a built-in that was unregistered there is not found
// again through the factories. Without one, each call for a factory shader makes a new instance,
// so two calls do not share caches.
std::shared_ptr<Shader> ShaderRegistry::Find(std::string_view name) {
  if (ShaderMap* shaders = CurrentShaders()) {
    auto it = shaders->find(name);
    return it == shaders->end() ? nullptr : it->second;
  }
  const auto factories = BuiltinFactories();
  if (auto it = factories.find(name); it != factories.end()) return it->second();
  return name == Shader::defaultUI()->name() ? Shader::defaultUI() : nullptr;
}

std::vector<std::string> ShaderRegistry::Names() {
  std::vector<std::string> names;
  const ShaderMap* shaders = CurrentShaders();
  // The built-ins are made only when there is no player map to list, as that runs every factory.
  // Names come out sorted, the order of std::map.
  const ShaderMap builtins = shaders ? ShaderMap() : MakeBuiltins();
  for (const auto& [name, shader] : shaders ? *shaders : builtins) names.push_back(name);
  return names;
}

}  // namespace engine
