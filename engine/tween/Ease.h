#pragma once
// Easing curves: progress in [0, 1] to eased progress.
namespace engine {

enum class Ease { Linear, OutCubic };

inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::Linear:
      break;
  }
  return t;
}

}  // namespace engine
