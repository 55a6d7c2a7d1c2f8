/*
 * Goes through the scene's maskable graphics on each gizmo pass and outlines the raycast targets,
 * overwriting one static corner buffer for each.
 */
#include "ui/graphics/DrawRaycastTargetGizmos.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MaskableGraphic.h"

ENGINE_REGISTER_COMPONENT(DrawRaycastTargetGizmos);

void DrawRaycastTargetGizmos::OnDrawGizmos() {
  for (engine::MaskableGraphic* graphic : engine::FindObjectsOfType<engine::MaskableGraphic>()) {
    if (!graphic->raycastTarget()) continue;
    graphic->rectTransform()->GetWorldCorners(fourCorners);
    engine::Canvas* canvas = graphic->canvas();
    // Set again for each graphic, since canvases may use different cameras.
    engine::Gizmos::SetCamera(canvas ? canvas->eventCamera() : nullptr);
    engine::Gizmos::SetColor(engine::Color(0, 0, 1, 1));
    // The modulo joins corner 3 back to corner 0.
    for (int j = 0; j < 4; ++j) engine::Gizmos::DrawLine(fourCorners[j], fourCorners[(j + 1) % 4]);
  }
}
