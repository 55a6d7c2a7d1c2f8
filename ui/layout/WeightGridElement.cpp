/*
 * Moves a weighted element in two steps: SetInsetAndSizeFromParentEdge changes anchors and size
 * and stores TargetPosition, then ApplyPosition jumps or slides there. A single tween handle is
 * kept, and Reset ends it before the next move begins.
 */
#include "ui/layout/WeightGridElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(WeightGridElement);

void WeightGridElement::VisitFields(engine::FieldVisitor& v) { v.Field("Weight", Weight); }

void WeightGridElement::Awake() {
  CachedRectTrans = gameObject()->rectTransform();
  const engine::Vector3 p = transform()->localPosition();
  TargetPosition = {p.x, p.y};
}

void WeightGridElement::SetInsetAndSizeFromParentEdge(bool isHorizontal, float inset, float size) {
  engine::RectTransform* rt = CachedRectTrans.get();
  if (!rt) return;
  engine::Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), sd = rt->sizeDelta();
  const engine::Vector2 pivot = rt->pivot();
  if (isHorizontal) {
    amin.x = amax.x = 0;
    sd.x = size;
    // The target is where the pivot lands: inset 100, size 200 and pivot 0.5 give 200.
    TargetPosition = {inset + size * pivot.x, 0};
  } else {
    amin.y = amax.y = 1;
    sd.y = size;
    // Counted downwards from the top edge, hence negative: inset 100, size 50 and pivot 0.5 give
    // -125.
    TargetPosition = {0, -inset - (1 - pivot.y) * size};
  }
  rt->SetAnchorMin(amin);
  rt->SetAnchorMax(amax);
  rt->SetSizeDelta(sd);
}

void WeightGridElement::ApplyPosition(bool useTween, bool isHorizontal) {
  engine::RectTransform* rt = CachedRectTrans.get();
  if (!rt) return;
  // Either way a running move goes first: left running, it would carry the element on to the
  // target of an earlier layout.
  Reset();
  if (!useTween) {
    rt->SetAnchoredPosition(TargetPosition);
    return;
  }
  // The other axis goes to 0 at once, so the slide runs along one axis only.
  engine::Vector2 ap = rt->anchoredPosition();
  (isHorizontal ? ap.y : ap.x) = 0;
  rt->SetAnchoredPosition(ap);
  // An inactive element starts no tween and keeps its place along the main axis.
  if (!isActiveAndEnabled()) return;
  mTween = engine::TweenSystem::Current().MoveLocal(rt, {TargetPosition.x, TargetPosition.y, 0}, kMoveSeconds,
                                                    {engine::Ease::OutCubic, true});
}

void WeightGridElement::Reset() {
  mTween.Kill();
  mTween = {};
}
