#pragma once
// What one UI animation track animates on its target.
#include <cstdint>

enum class AnimationType : std::int32_t {
  LocalPosition = 0,
  LocalRotation = 1,  // as Euler angles in degrees
  LocalScale = 2,
  Color = 3,           // the colour of the target's graphic
  WidthAndHeight = 4,  // the size delta of the target's rectangle transform
  WorldPosition = 5,
  ShaderAniParam = 6,  // a named float of the material of the target's graphic
  AnchoredPosition = 7,
  Alpha = 8,  // the alpha of the target's graphic, or of its canvas group without one
};
