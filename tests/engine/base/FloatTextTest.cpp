/*
 * Pins the text form of floating-point numbers against tables of value and expected text. Floats
 * and doubles have separate functions because the shortest digits, and the size at which the
 * exponent form takes over, depend on the type.
 */
#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

TEST(FloatText, FloatsShowTheirShortestDigits) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, const char*> cases[] = {
      // Whole numbers carry no fraction, fractions no trailing zeros.
      {140.0f, "140"},
      {19600.0f, "19600"},
      {1.5f, "1.5"},
      {0.3f, "0.3"},
      {0.1f + 0.2f, "0.3"},  // rounds to the float nearest 0.3
      {-0.5f, "-0.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      // Positional for leading-digit exponents -4..6, the exponent form beyond.
      {1234567.0f, "1234567"},
      {0.0001f, "0.0001"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.2345678E+07"},
      {0.00001f, "1E-05"},
      {-2.5e-30f, "-2.5E-30"},
      {3e38f, "3E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  // Comparing text rather than numbers lets the table hold NaN, which equals nothing, and tell -0
  // from 0, which compare equal.
  for (const auto& [value, text] : cases) EXPECT_EQ(engine::FloatToText(value), text) << text;
}

// 1e14 has fifteen digits and is written out; 1e15 would need sixteen and becomes "1E+15". The
// small end switches where floats do, between 0.0001 and 0.00001.
TEST(FloatText, DoublesSwitchToTheExponentFormPastFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {140.0, "140"},         {0.1, "0.1"},       {1e14, "100000000000000"}, {1e15, "1E+15"},
      {1.5e-300, "1.5E-300"}, {0.00001, "1E-05"}, {0.0001, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(engine::DoubleToText(value), text) << text;
}

}  // namespace
