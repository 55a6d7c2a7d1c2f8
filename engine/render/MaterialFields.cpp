// A material's values as editor-set fields, keyed by property name.
#include <map>

#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// One sequence of Field calls serves both directions: when writing, the maps are filled from
// values_ first; when reading, they start empty and are applied through the setters afterwards.
// The type tag of an entry decides which map it goes to, so only the part matching its last setter
// is written.
void Material::VisitFields(FieldVisitor& v) {
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  std::map<std::string, Vector2> offsets, scales;
  if (!v.IsReading()) {
    for (const Value& value : values_) {
      const std::string name = Shader::PropertyName(value.id);
      switch (value.type) {
        case ShaderPropertyType::Float:
          floats[name] = value.vector.x;
          break;
        case ShaderPropertyType::Color:
          colors[name] = {value.vector.x, value.vector.y, value.vector.z, value.vector.w};
          break;
        case ShaderPropertyType::Vector:
          vectors[name] = value.vector;
          break;
        // Offset and scale are written for each texture entry, even at their defaults or with a
        // null texture.
        case ShaderPropertyType::Texture:
          textures[name] = value.texture;
          offsets[name] = value.offset;
          scales[name] = value.scale;
          break;
      }
    }
  }
  v.Field("name", name_);
  v.Field("shader", shader_);
  v.Field("floats", floats);
  v.Field("colors", colors);
  v.Field("vectors", vectors);
  v.Field("textures", textures);
  v.Field("textureOffsets", offsets);
  v.Field("textureScales", scales);
  // Reading merges: entries already on the material and not named in the maps keep their values.
  if (!v.IsReading()) return;
  for (const auto& [name, value] : floats) SetFloat(name, value);
  for (const auto& [name, value] : colors) SetColor(name, value);
  for (const auto& [name, value] : vectors) SetVector(name, value);
  // Texture, offset and scale of one name meet in the same entry, so the order of these three
  // loops does not matter.
  for (const auto& [name, texture] : textures) SetTexture(name, texture);
  for (const auto& [name, offset] : offsets) SetTextureOffset(name, offset);
  for (const auto& [name, scale] : scales) SetTextureScale(name, scale);
}

}  // namespace engine
