/*
 * Keeps keys sorted by strictly rising, finite times and blends between neighbours. Bulk setting,
 * single inserts, moves and field reading all end in a sorted insert that settles equal times.
 * Evaluate relies on that order for its binary search and for a segment length that is never zero.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) { SetKeys(keys); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys({keys.begin(), keys.size()}); }

// `keys` must not view this curve's own list, which is cleared before the span is read.
void AnimationCurve::SetKeys(std::span<const Keyframe> keys) {
  keys_.clear();
  for (const Keyframe& k : keys) {
    // A NaN time would break the ordering that lower_bound needs.
    if (!std::isfinite(k.time)) continue;
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), k.time, [](const Keyframe& a, float t) { return a.time < t; });
    if (it != keys_.end() && it->time == k.time) {
      *it = k;
    } else {
      keys_.insert(it, k);
    }
  }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  // Tangents are value per unit of time: (0, 0) to (2, 10) gives 5 at both facing ends.
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
  return AnimationCurve{Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Must come before the search: NaN fails both end tests, and upper_bound would then return
  // end().
  if (std::isnan(time)) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last keys, so `upper` and the key before it both
  // exist.
  auto upper =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *upper;
  const Keyframe& k0 = *(upper - 1);
  float dt = k1.time - k0.time;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // s runs 0..1 over the segment, so tangents are scaled by dt. EaseInOut(0, 0, 2, 10) at 0.5 has
  // s = 0.25 and h01 = 0.15625, giving 1.5625.
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& a, float t) { return a.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length() || !std::isfinite(key.time)) return -1;
  // Clashes are found before the erase, so a refused move leaves the curve unchanged. Moving key 0
  // of times 0, 1, 2 to 1.5 returns 1.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::VisitFields(FieldVisitor& v) {
  v.Field("keys", keys_);
  if (v.IsReading()) {
    // Moved out first because SetKeys clears keys_ before it reads its input.
    std::vector<Keyframe> read = std::move(keys_);
    SetKeys(read);
  }
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

}  // namespace engine
