#pragma once
// One animation track: what it animates, from where to where, along which curve, for how long.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/AnimationCurve.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/animation/AnimationType.h"

class AnimationData {
 public:
  void VisitFields(engine::FieldVisitor& v);

  AnimationType m_AniType = AnimationType::LocalPosition;
  // At the end of each cycle the property goes back to the start value rather than the end value.
  bool m_IsEndSetToStart = false;
  // Start and end are added to the property's value when a cycle begins (position, rotation,
  // scale and anchored-position tracks).
  bool m_IsOffsetValue = false;
  // Normalised time to blend factor.
  engine::AnimationCurve m_AniCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float m_Delay = 0;
  std::string m_ShaderParam;
  bool m_Loop = false;
  float m_Duration = 0;
  engine::Vector3 m_Start{0, 0, 0};
  engine::Color m_StartColor = engine::Color::white();
  engine::Vector3 m_End{0, 0, 0};
  engine::Color m_EndColor = engine::Color::white();
};
