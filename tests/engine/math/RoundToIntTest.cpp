// Pixel indices round half to even, and values past the int range saturate instead of being
// undefined.
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace {

TEST(RoundToInt, TiesGoToEvenAndOutOfRangeSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    float value;
    int rounded;
  } cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {2.4999f, 2},
      {2.5001f, 3},
      {-7.0f, -7},
      {1e30f, kMax},
      {-1e30f, kMin},
      {2147483648.0f, kMax},
      {-2147483648.0f, kMin},
      {std::numeric_limits<float>::infinity(), kMax},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::Mathf::RoundToInt(c.value), c.rounded);
  }
}

}  // namespace
