#pragma once
#include "engine/ui/VertexHelper.h"

namespace engine {

// Components that change a graphic's mesh after it is populated (outlines, shadows, effects).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
