#pragma once
// Shaders as editor-set asset fields: the field holds the shader's registry name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

template <>
struct AssetTraits<Shader> {
  static constexpr const char* kind = "Shader";
  static std::string PathOf(const Shader& s) { return s.name(); }
  static std::shared_ptr<Shader> Load(std::string_view name) { return ShaderRegistry::Find(name); }
};

}  // namespace engine
