/*
 * Stores a material's property values as a flat list with one entry per property id. Setters go
 * through FindOrAdd and getters through Find, and numeric getters fall back to the shader's
 * declared default when no entry exists. The overloads taking a name turn it into an id first,
 * while the main texture and colour use ids cached on first use.
 */
#include "engine/render/Material.h"

#include "engine/loop/Player.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Shared by a player's graphics and changeable through any of them, so one per player.
struct DefaultUIMaterial {
  explicit DefaultUIMaterial(Player&) : material(std::make_shared<Material>(Shader::defaultUI())) {}
  std::shared_ptr<Material> material;
};
}  // namespace

// The name is taken from the shader only here; a later SetShader leaves it as it is.
Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (shader_) name_ = shader_->name();
}

// Outside a player each call builds a separate material, so a change made to one result does not
// show in the next.
std::shared_ptr<Material> Material::defaultUIMaterial() {
  Player* player = Player::Current();
  return player ? player->Service<DefaultUIMaterial>().material : std::make_shared<Material>(Shader::defaultUI());
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

// A linear search that returns a pointer into values_, valid only until an entry is added.
const Material::Value* Material::Find(int id) const {
  for (const Value& v : values_)
    if (v.id == id) return &v;
  return nullptr;
}

// Keeps ids unique by reusing the entry and changing only its type tag. Its other members survive,
// so a slot set as a texture and then as a float still holds the texture. The returned reference
// is good until the next entry is added.
Material::Value& Material::FindOrAdd(int id, ShaderPropertyType type) {
  for (Value& v : values_) {
    if (v.id == id) {
      v.type = type;
      return v;
    }
  }
  Value& v = values_.emplace_back();
  v.id = id;
  v.type = type;
  return v;
}

// An undeclared property, or a material without a shader, reads as all zeros.
Vector4 Material::DefaultVector(int id) const {
  if (shader_) {
    if (const ShaderProperty* p = shader_->FindProperty(id)) return p->defaultValue;
  }
  return {};
}

bool Material::HasProperty(int id) const { return Find(id) || (shader_ && shader_->FindProperty(id)); }

// A float lives in x of the shared vector, so after setting 0.5 GetVector returns (0.5, 0, 0, 0).
void Material::SetFloat(int id, float value) { FindOrAdd(id, ShaderPropertyType::Float).vector = {value, 0, 0, 0}; }

float Material::GetFloat(int id) const {
  const Value* v = Find(id);
  return v ? v->vector.x : DefaultVector(id).x;
}

void Material::SetColor(int id, Color value) {
  FindOrAdd(id, ShaderPropertyType::Color).vector = {value.r, value.g, value.b, value.a};
}

Color Material::GetColor(int id) const {
  const Value* v = Find(id);
  Vector4 c = v ? v->vector : DefaultVector(id);
  return {c.x, c.y, c.z, c.w};
}

void Material::SetVector(int id, Vector4 value) { FindOrAdd(id, ShaderPropertyType::Vector).vector = value; }

Vector4 Material::GetVector(int id) const {
  const Value* v = Find(id);
  return v ? v->vector : DefaultVector(id);
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  // An existing entry keeps its scale and offset: they belong to the slot, not to the texture.
  FindOrAdd(id, ShaderPropertyType::Texture).texture = std::move(texture);
}

// Textures have no shader default here: an unset slot is null.
std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const Value* v = Find(id);
  return v ? v->texture : nullptr;
}

// Setting an offset before any texture creates the entry with a null texture, and HasProperty is
// true from then on.
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  FindOrAdd(Shader::PropertyToID(name), ShaderPropertyType::Texture).offset = offset;
}

Vector2 Material::TextureOffset(int id) const {
  const Value* v = Find(id);
  return v ? v->offset : Vector2{0, 0};
}

Vector2 Material::GetTextureOffset(std::string_view name) const { return TextureOffset(Shader::PropertyToID(name)); }

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  FindOrAdd(Shader::PropertyToID(name), ShaderPropertyType::Texture).scale = scale;
}

Vector2 Material::TextureScale(int id) const {
  const Value* v = Find(id);
  return v ? v->scale : Vector2{1, 1};
}

Vector2 Material::GetTextureScale(std::string_view name) const { return TextureScale(Shader::PropertyToID(name)); }

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(MainTexId()); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId(), std::move(texture)); }
// Read on every draw: by the cached id rather than by hashing the name.
Vector2 Material::mainTextureOffset() const { return TextureOffset(MainTexId()); }
void Material::SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
Vector2 Material::mainTextureScale() const { return TextureScale(MainTexId()); }
void Material::SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

// Differs from GetColor only when nothing is set or declared: GetColor would give (0, 0, 0, 0),
// which would make anything multiplied by it vanish.
Color Material::color() const {
  const Value* v = Find(ColorId());
  if (v) return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
  if (shader_ && shader_->FindProperty(ColorId())) return GetColor(ColorId());
  return Color::white();
}

void Material::SetColor(Color value) { SetColor(ColorId(), value); }

}  // namespace engine
