#pragma once
// World renderers ordered by sorting layer, then order in layer; sprite renderers draw a sprite quad.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class Sprite;
class Rasterizer;
class Camera;
class Material;

class Renderer : public MonoBehaviour {
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingLayerID = 0;
  int sortingOrder = 0;
  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
  void SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }
  std::shared_ptr<Material> material;

  virtual void Draw(Camera& camera, Rasterizer& target) = 0;
  // The current player's enabled renderers by sorting layer, then order in layer.
  static std::vector<Renderer*> Sorted();
};

class SpriteRenderer : public Renderer {
 public:
  std::string_view TypeName() const override { return "SpriteRenderer"; }
  void VisitFields(FieldVisitor& v) override;
  void Draw(Camera& camera, Rasterizer& target) override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
};

}  // namespace engine
