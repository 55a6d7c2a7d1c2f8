/*
 * Marks the graphic's vertices dirty whenever the effect is switched on or off.
 */
#include "engine/ui/effects/BaseMeshEffect.h"

namespace engine {

void BaseMeshEffect::OnEnable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
