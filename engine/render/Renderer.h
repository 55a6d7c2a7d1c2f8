#pragma once
// World renderers ordered by sorting layer rank, then order in layer, then the order they were
// enabled; sprite renderers draw a sprite quad.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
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

  // The material assets, one per slot, shared with every renderer that uses them.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Slot 0 (null when there is none); setting it keeps the other slots.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copies of its shared materials, one per slot (null where the slot has no
  // material), made on first use and again for a slot whose asset was replaced. Changing them
  // changes only this renderer; the shared assets stay untouched.
  const std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> material();  // materials()[0], or null
  // What a draw of that slot uses: the copy once made, else the shared asset; null when none.
  const Material* drawMaterial(std::size_t slot) const;

  virtual void Draw(Camera& camera, Rasterizer& target) = 0;
  // The drawn area in local units (x, y); none when the renderer has nothing to draw.
  virtual std::optional<Rect> localBounds() const = 0;
  // The local bounds projected into the camera's target pixels; none when nothing is drawn.
  std::optional<Rect> ScreenBounds(const Camera& camera) const;

  // The current player's enabled renderers in draw order: sorting layer rank, then order in
  // layer, then the order they were enabled.
  static std::vector<Renderer*> Sorted();

 private:
  struct Instance {
    std::shared_ptr<Material> source;  // the asset the copy was made from
    std::shared_ptr<Material> copy;
  };
  std::vector<Instance> instances_;
  std::vector<std::shared_ptr<Material>> instanceView_;
};

class SpriteRenderer : public Renderer {
 public:
  std::string_view TypeName() const override { return "SpriteRenderer"; }
  void VisitFields(FieldVisitor& v) override;
  void Draw(Camera& camera, Rasterizer& target) override;
  std::optional<Rect> localBounds() const override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
};

}  // namespace engine
