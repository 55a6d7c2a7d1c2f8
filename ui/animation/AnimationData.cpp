/*
 * Passes every field of an animation track to a visitor under its member name; a field added to
 * the class stays unvisited until it is listed here.
 */
#include "ui/animation/AnimationData.h"

void AnimationData::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_AniType", m_AniType);
  v.Field("m_IsEndSetToStart", m_IsEndSetToStart);
  v.Field("m_IsOffsetValue", m_IsOffsetValue);
  v.Field("m_AniCurve", m_AniCurve);
  v.Field("m_Delay", m_Delay);
  v.Field("m_ShaderParam", m_ShaderParam);
  v.Field("m_Loop", m_Loop);
  v.Field("m_Duration", m_Duration);
  v.Field("m_Start", m_Start);
  v.Field("m_StartColor", m_StartColor);
  v.Field("m_End", m_End);
  v.Field("m_EndColor", m_EndColor);
}
