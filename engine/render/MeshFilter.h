#pragma once
// Holds the mesh that the mesh renderer of the same object draws.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class MeshFilter : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "MeshFilter"; }
  std::shared_ptr<Mesh> mesh;

  // A quad of `size` centred on the origin, UVs (0, 0) bottom-left to (1, 1) top-right.
  static std::shared_ptr<Mesh> Quad(Vector2 size);
};

}  // namespace engine
