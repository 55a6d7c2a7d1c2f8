#pragma once
// Draws the mesh of the object's mesh filter with the material of slot 0 (its main texture,
// colour and shader), coloured by the mesh's vertex colours where it has them.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/UIVertex.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::string_view TypeName() const override { return "MeshRenderer"; }
  void Draw(Camera& camera, Rasterizer& target) override;
  std::optional<Rect> localBounds() const override;

 private:
  std::vector<UIVertex> vertices_;  // kept so that a steady mesh draws without allocating
};

}  // namespace engine
