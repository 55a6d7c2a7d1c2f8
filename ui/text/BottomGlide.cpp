#include "ui/text/BottomGlide.h"

#include <cmath>

#include "engine/scene/RectTransform.h"

void BottomGlide::Step(engine::ScrollRect& view, float moveBottomSpd, float deltaTime) const {
  float p = view.verticalNormalizedPosition();
  curBottomPos = p;
  curUseFrame += 1;
  if (p > 0) {
    const float height = view.content ? view.content->rect().height : 0.0f;
    // No height to divide by: treat it as reached, so nothing infinite or NaN is ever written.
    p = height > 0 ? p - deltaTime * moveBottomSpd / height : 0.0f;
    if (!std::isfinite(p)) p = 0;
    curBottomPos = p;
  }
  if (p > 0 || curUseFrame < 2) {
    view.SetNormalizedPosition({0, p});
  } else {
    view.SetNormalizedPosition({0, 0});
    startMoveBottom = false;
    curUseFrame = 0;
  }
}
