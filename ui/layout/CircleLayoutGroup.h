#pragma once
// Fans the active children of its element over an arc centred on a start direction.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"

class CircleLayoutGroup : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CircleLayoutGroup"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  // Relayouts when the child count changed (activation alone does not count).
  void Update() override;

  void RefreshLayout();
  void SetStartDirection(int startDirection);
  void SetAngle(float angle);

 private:
  float radius = 100;
  float angleDelta = 30;
  int startDirection = 0;  // 0 right, 1 up, 2 left, 3 down
  bool autoRefresh = true;
  bool controlChildSize = true;
  engine::Vector2 childSize{100, 100};
  int cacheChildCount = 0;
};
