#pragma once
// An image hit by the polygon of a 2D polygon collider on its object (the collider serves only to
// draw the polygon in the editor). Without a collider it hits as a plain image.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

class WorldMapZoneImage : public engine::Image {
 public:
  std::string_view TypeName() const override { return "WorldMapZoneImage"; }
  void Start() override;
  void OnDestroy() override;

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

  // Even-odd test: left edges count, right edges do not; fewer than 3 points contain nothing.
  static bool Contains(std::span<const engine::Vector2> pVertexs, engine::Vector2 pPoint);
  // Contains(Vertexs, pos); false without Vertexs.
  bool JudgeInside(engine::Vector2 pos) const;
  // The bounding rectangle of Vertexs; (0, 0, 0, 0) without Vertexs or for an empty polygon.
  engine::Rect OutsideRect() const;

  // The collider's points in local units, taken when the component starts; absent without one.
  std::optional<std::vector<engine::Vector2>> Vertexs;
  // The camera for the hit test's screen conversion (not the event camera); unset converts as
  // for an overlay canvas. Set by the screens' code.
  static engine::Ptr<engine::Camera> MyUICamera;

 private:
  engine::Ptr<engine::RectTransform> rectTransform_;
};
