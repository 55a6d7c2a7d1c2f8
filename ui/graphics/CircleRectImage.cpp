/*
 * Replaces the image's material at Awake with a newly made one that carries the two radius
 * settings, so images do not share radii.
 */
#include "ui/graphics/CircleRectImage.h"

#include <memory>

#include "engine/base/Debug.h"
#include "engine/render/CircleRectShader.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kCircleRectImageRegistered =
    engine::ComponentRegistry::Register<CircleRectImage>("CircleRectImage", {"Image"});

void CircleRectImage::VisitFields(engine::FieldVisitor& v) {
  engine::Image::VisitFields(v);
  v.Field("RadiusScale", RadiusScale);
  v.Field("RadiusRatio", RadiusRatio);
}

// An image whose material() is null after the base Awake is left as it is.
void CircleRectImage::Awake() {
  engine::Image::Awake();
  if (!material()) return;
  mIsSetMat = true;
  SetRectMat();
}

void CircleRectImage::SetRectMat() {
  auto shader = engine::Shader::Find(engine::CircleRectShader::ShaderName);
  if (!shader) {
    // A material without a shader would look set and draw nothing.
    engine::Debug::LogError("CircleRectImage: shader \"" + std::string(engine::CircleRectShader::ShaderName) +
                            "\" not found; '" + name() + "' keeps its material");
    return;
  }
  // The fields are copied into the material only here, and only Awake calls this, so a RadiusScale
  // or RadiusRatio changed later does not reach the material.
  auto rectMaterial = std::make_shared<engine::Material>(std::move(shader));
  SetMaterial(rectMaterial);
  rectMaterial->SetFloat(engine::CircleRectShader::RadiusScaleName, RadiusScale);
  rectMaterial->SetFloat(engine::CircleRectShader::RadiusRatioName, RadiusRatio);
}
