#pragma once
// The target's values from before its first play, one per kind of property, each taken the first
// time a track of that kind begins a cycle. No-value sentinels mark what is not taken yet.
#include "core/util/ClassBaseUtils.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class AnimationSaveData {
 public:
  // Local position, or (anchored x, anchored y, 0) for anchored-position tracks.
  engine::Vector3 m_LocalPos = ClassBaseUtils::NullVector3;
  // Local Euler angles in degrees, each in [0, 360).
  engine::Vector3 m_LocalRotate = ClassBaseUtils::NullVector3;
  engine::Vector3 m_LocalScale = ClassBaseUtils::NullVector3;
  // The graphic's colour; white for an alpha track on a canvas group.
  engine::Color m_Color = ClassBaseUtils::NullColor;
  engine::Vector2 m_WidthAndHeight{ClassBaseUtils::NullVector2.x, ClassBaseUtils::NullVector2.y};
  engine::Vector3 m_WorldPos = ClassBaseUtils::NullVector3;
  float m_ShaderParam = ClassBaseUtils::NullFloat;
};
