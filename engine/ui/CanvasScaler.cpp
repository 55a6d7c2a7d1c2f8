/*
 * Computes a root canvas's scale factor on enable and on every Update, and hands it to
 * Canvas::SetScaleFactor, which ignores unchanged values.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::VisitFields(FieldVisitor& v) {
  v.Field("m_UiScaleMode", uiScaleMode);
  v.Field("m_ScaleFactor", scaleFactor);
  v.Field("m_ReferenceResolution", referenceResolution);
  v.Field("m_MatchWidthOrHeight", matchWidthOrHeight);
  v.Field("m_ReferencePixelsPerUnit", referencePixelsPerUnit);
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
  float factor = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
    Rect px = canvas->pixelRect();
    // Blending in log space treats doubling and halving alike. For 1600x600 pixels against 800x600
    // the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41. A zero pixel size ends in 0 or
    // NaN, which SetScaleFactor rejects.
    float logW = std::log2(px.width / referenceResolution.x);
    float logH = std::log2(px.height / referenceResolution.y);
    float blend = logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    factor = std::pow(2.0f, blend);
  }
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
  canvas->SetScaleFactor(factor);
}

}  // namespace engine
