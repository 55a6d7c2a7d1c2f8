#pragma once
// Keyframed curve evaluated by cubic Hermite segments (each key has an in and an out tangent);
// outside the keys it holds the end values.
#include <span>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
  constexpr bool operator==(const Keyframe&) const = default;
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("inTangent", inTangent);
    v.Field("outTangent", outTangent);
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; of keys with equal times the last one given is kept.
  explicit AnimationCurve(std::span<const Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); equal times give one key.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Same end points with flat tangents (smooth start and stop).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 without keys; the first or last value before the first or after the last key. A segment
  // whose tangent is infinite is a step that holds the earlier key's value. NaN time gives NaN.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::span<const Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
  // Inserts a key and returns its index, or -1 when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` and re-sorts; returns its new index, -1 for a bad index or a clash.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);

  // Editor-set curves in scene and prefab files: {"keys": [{"time", "value", "inTangent",
  // "outTangent"}, ...]}; keys read are sorted and checked as SetKeys does.
  void VisitFields(FieldVisitor& v);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
