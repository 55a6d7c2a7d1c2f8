/*
 * Holds clips as pairs of a name and an ordered frame list, and exposes both levels to a field
 * visitor; SpriteRenderAnimation looks clips up by name.
 */
#pragma once
// A data asset of named sprite clips for world-space sprite animations.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/DataAsset.h"

class SpriteAnimationAsset : public engine::DataAsset {
 public:
  static constexpr const char* kTypeName = "SpriteAnimationAsset";

  struct SpriteAnimationCip {
    // The first match wins in PlayAnimation, so a later clip of the same name is not played.
    std::string AnimationName;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    void VisitFields(engine::FieldVisitor& v) {
      v.Field("AnimationName", AnimationName);
      v.Field("Sprites", Sprites);
    }
  };

  std::string_view TypeName() const override { return kTypeName; }
  void VisitFields(engine::FieldVisitor& v) override { v.Field("AnimationCips", AnimationCips); }

  std::vector<SpriteAnimationCip> AnimationCips;
};
