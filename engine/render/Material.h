#pragma once
// Property values handed to a shader: colours, vectors, floats and textures (with scale and
// offset), looked up by name or by Shader::PropertyToID.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;
class FieldVisitor;

class Material {
 public:
  // A material without a shader still stores values; it simply has nothing to run.
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  // The current player's material of the built-in "UI/Default" shader (what graphics without a
  // material of their own draw with); outside a player a new one.
  static std::shared_ptr<Material> defaultUIMaterial();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  // True when the shader declares the property or a value has been set on this material.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  // Unset values read as the shader's declared default, else 0 / clear / none.
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, Color value);
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;

  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, Vector4 value);
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;

  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
  }
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;

  // "_MainTex" and "_Color".
  std::shared_ptr<Texture> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  Vector2 mainTextureOffset() const;
  void SetMainTextureOffset(Vector2 offset);
  Vector2 mainTextureScale() const;
  void SetMainTextureScale(Vector2 scale);
  // "_Color" as set, else the shader default, else white (so that it can always tint).
  Color color() const;
  void SetColor(Color value);

  static int MainTexId();
  static int ColorId();

  // Editor-set materials in scene and prefab files (a graphic's "m_Material"):
  //   {"fields": {"name": "Glow", "shader": "UI/Default", "floats": {"_Strength": 0.5},
  //               "colors": {"_Color": [1, 0, 0, 1]}, "vectors": {...}, "textures": {...},
  //               "textureOffsets": {...}, "textureScales": {...}}}
  // Each value is set as the matching setter sets it; a copy of a live object copies them all.
  void VisitFields(FieldVisitor& v);

 private:
  struct Value {
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 vector;
    std::shared_ptr<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  const Value* Find(int id) const;
  Vector2 TextureOffset(int id) const;
  Vector2 TextureScale(int id) const;
  Value& FindOrAdd(int id, ShaderPropertyType type);
  Vector4 DefaultVector(int id) const;

  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::vector<Value> values_;
};

}  // namespace engine
