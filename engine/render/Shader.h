#pragma once
// CPU shaders found by name. A shader declares its properties (with defaults), runs full-frame
// passes for post-processing and Graphics::Blit, and may colour UI fragments a span at a time.
// Neither pass is called per pixel: both take whole frames or spans so their loops stay tight.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;  // colour as (r, g, b, a), float in x; textures default to none
};

// One covered pixel of a UI triangle as the rasterizer hands it to a shader's UI stage.
struct UIFragment {
  int x = 0;
  int y = 0;
  Color color;  // interpolated vertex colour times the draw's tint
  Vector2 uv;   // interpolated first texture coordinate, after the main texture's scale and offset
  Color texel;  // the main texture sampled at uv (white without a texture)
};

class Shader {
 public:
  explicit Shader(std::string name, std::vector<ShaderProperty> properties = {});
  virtual ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& name() const { return name_; }
  std::span<const ShaderProperty> properties() const { return properties_; }
  const ShaderProperty* FindProperty(int propertyId) const;
  bool HasProperty(std::string_view propertyName) const;

  // Full-frame pass: writes every pixel of dst from src and the material. The default copies src,
  // resampled bilinearly when the sizes differ.
  virtual void Blit(const Texture& src, RenderTexture& dst, const Material& material) const;

  // UI stage: when present, the rasterizer gathers each covered span of a triangle and asks the
  // shader for straight-alpha output colours (out.size() == fragments.size()), then blends them.
  // Without it the rasterizer's built-in path computes texel * colour.
  virtual bool hasUIStage() const { return false; }
  virtual void ShadeUI(std::span<const UIFragment> fragments, std::span<Color> out, const Material& material) const;

  // ShaderRegistry::Find: null when no shader of that name is registered.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The built-in "UI/Default" shader: texel * vertex colour * "_Color". It holds no state, so
  // every player shares this one.
  static const std::shared_ptr<Shader>& defaultUI();

  // Ids for property names, the same in every player and stable for the run (materials and
  // shaders are plain values that hold them). Safe from any thread.
  static int PropertyToID(std::string_view propertyName);
  static std::string PropertyName(int propertyId);

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  std::vector<int> propertyIds_;
};

// Shaders by name, kept per player: what one player registers or removes no other player sees.
// Every player's registry starts with the shaders the build includes ("UI/Default" and those
// added with AddBuiltin), each player with instances of its own.
class ShaderRegistry {
 public:
  using BlitFunction = std::function<void(const Texture& src, RenderTexture& dst, const Material& material)>;
  using Factory = std::function<std::shared_ptr<Shader>()>;

  // Declares a shader the build includes, made by `make` for each player (a shader may keep
  // caches between frames). For static initialisers; a later call for a name replaces the earlier.
  static bool AddBuiltin(std::string name, Factory make);

  // Registers a shader with the current player under its name, replacing any earlier one of that
  // name. Null is ignored; outside a player nothing is registered (error logged).
  static void Register(std::shared_ptr<Shader> shader);
  // Registers a shader whose full-frame pass is `blit` and returns it.
  static std::shared_ptr<Shader> Register(std::string name, BlitFunction blit,
                                          std::vector<ShaderProperty> properties = {});
  static bool Unregister(std::string_view name);
  // The current player's shader of that name; outside a player a new instance of a shader the
  // build includes. Null when there is none.
  static std::shared_ptr<Shader> Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
