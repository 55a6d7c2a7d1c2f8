#pragma once
// One element of a weighted row: its weight, the position the last layout computed, and the
// short move that slides it there.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenSystem.h"

class WeightGridElement : public engine::MonoBehaviour {
 public:
  static constexpr float kMoveSeconds = 0.15f;

  std::string_view TypeName() const override { return "WeightGridElement"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  // A disabled or destroyed element stops moving.
  void OnDisable() override { Reset(); }
  void OnDestroy() override { Reset(); }

  // A move is under way.
  bool IsLock() const { return mTween.IsPlaying(); }
  // Anchors on the edge, the size, and the target position; the element does not move yet.
  void SetInsetAndSizeFromParentEdge(bool isHorizontal, float inset, float size);
  // Goes to the target at once (stopping a move first) or slides there.
  void ApplyPosition(bool useTween, bool isHorizontal);
  // Stops the move where it stands and forgets it.
  void Reset();

  int Weight = 1;
  engine::Ptr<engine::RectTransform> CachedRectTrans;
  engine::Vector2 TargetPosition{0, 0};

 private:
  engine::TweenHandle mTween;
};
