// The no-value sentinels: exact bit patterns, and which values count as "has a value".
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "core/util/ClassBaseUtils.h"

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
// The NaN sentinel doubles as the test's own NaN, so the tables below also show that it is
// recognised.
const float kNaN = ClassBaseUtils::NullFloat;

// NaN compares unequal even to itself, and 0.0 equals -0.0, so exact patterns can only be checked
// on the raw bits.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(ClassBaseUtils, SentinelsHaveTheirExactValues) {
  EXPECT_EQ(Bits(ClassBaseUtils::NullFloat), 0x7FC00000u);
  // The smallest int is built by subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(ClassBaseUtils::NullInt, -2147483647 - 1);
  // A braced list in a range-for needs one element type, so both sentinels are Vector3 values and
  // z is checked for NullVector2 too.
  for (engine::Vector3 v : {ClassBaseUtils::NullVector2, ClassBaseUtils::NullVector3}) {
    EXPECT_EQ(Bits(v.x), 0x7FC00000u);
    EXPECT_EQ(Bits(v.y), 0u);
    EXPECT_EQ(Bits(v.z), 0u);
  }
  engine::Color c = ClassBaseUtils::NullColor;
  EXPECT_EQ(Bits(c.r), 0x7FC00000u);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(ClassBaseUtils, HasValueTable) {
  struct IntCase {
    std::int32_t value;
    bool has;
  };
  // Only the minimum is missing; its neighbour -2147483647 is an ordinary value.
  for (IntCase c : {IntCase{ClassBaseUtils::NullInt, false}, IntCase{0, true}, IntCase{-2147483647, true},
                    IntCase{2147483647, true}})
    EXPECT_EQ(ClassBaseUtils::HasValue(c.value), c.has) << c.value;

  struct FloatCase {
    float value;
    bool has;
  };
  // A NaN with its sign flipped or with another payload (0x7F800001) is missing as well, while
  // both infinities count as values.
  for (FloatCase c :
       {FloatCase{kNaN, false}, FloatCase{-kNaN, false}, FloatCase{std::bit_cast<float>(0x7F800001u), false},
        FloatCase{kInf, true}, FloatCase{-kInf, true}, FloatCase{0.0f, true}, FloatCase{-0.0f, true}})
    EXPECT_EQ(ClassBaseUtils::HasValue(c.value), c.has) << c.value;

  // Only the first component decides.
  EXPECT_FALSE(ClassBaseUtils::HasValue(ClassBaseUtils::NullColor));
  EXPECT_TRUE(ClassBaseUtils::HasValue(engine::Color(1, kNaN, kNaN, kNaN)));
  EXPECT_FALSE(ClassBaseUtils::HasValue(engine::Color(kNaN, 1, 1, 1)));
  EXPECT_FALSE(ClassBaseUtils::HasValue(ClassBaseUtils::NullVector3));
  EXPECT_FALSE(ClassBaseUtils::HasValue(ClassBaseUtils::NullVector2));
  EXPECT_TRUE(ClassBaseUtils::HasValue(engine::Vector3(0, kNaN, kNaN)));
  EXPECT_FALSE(ClassBaseUtils::HasValue(engine::Vector2(kNaN, 1)));
  EXPECT_TRUE(ClassBaseUtils::HasValue(engine::Vector2(kInf, kNaN)));
}

}  // namespace
