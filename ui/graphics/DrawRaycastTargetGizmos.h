#pragma once
// Outlines in opaque blue every maskable UI graphic of the scene that is a raycast target, in the
// gizmo pass (the player's --gizmos).
#include <array>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/MonoBehaviour.h"

class DrawRaycastTargetGizmos : public engine::MonoBehaviour, public engine::IGizmoDrawer {
 public:
  std::string_view TypeName() const override { return "DrawRaycastTargetGizmos"; }
  // For each active and enabled maskable graphic whose raycast-target flag is set: its four world
  // corners joined in a closed loop, through the camera of its canvas.
  void OnDrawGizmos() override;

 private:
  inline static std::array<engine::Vector3, 4> fourCorners{};
};
