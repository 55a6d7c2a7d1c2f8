#include "engine/serialize/JsonValues.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/serialize/SerializeError.h"

namespace engine::json_values {
namespace {

// Being [[noreturn]], it lets the value-returning readers end on a call to it without a return
// statement.
[[noreturn]] void Fail(std::string_view what, std::string_view expected) {
  throw SerializeError(std::string(what) + ": expected " + std::string(expected));
}

// Reads the components of an array or object node into `out`, `count` of them.
void ToComponents(const nlohmann::json& node, std::string_view what, const char* const* names, std::size_t minCount,
                  std::size_t count, float* out) {
  if (node.is_array()) {
    // Vector2 passes 2 and 2, so only two elements fit and the text says "an array of 2 numbers";
    // ToColor passes 3 and 4, giving "an array of 3 to 4 numbers". The upper bound also keeps the
    // loop below inside `out`.
    if (node.size() < minCount || node.size() > count)
      Fail(what, "an array of " + std::to_string(minCount == count ? count : minCount) +
                     (minCount == count ? "" : " to " + std::to_string(count)) + " numbers");
    for (std::size_t i = 0; i < node.size(); ++i) out[i] = ToFloat(node[i], what);
    return;
  }
  if (node.is_object()) {
    // Members are looked up by name, so their order is free, unknown ones are ignored, and {}
    // leaves `out` as it was.
    for (std::size_t i = 0; i < count; ++i)
      if (auto it = node.find(names[i]); it != node.end()) out[i] = ToFloat(*it, what);
    return;
  }
  Fail(what, "an array or an object of numbers");
}

}  // namespace

nlohmann::json FromFloat(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

nlohmann::json FromVector2(Vector2 v) { return nlohmann::json::array({FromFloat(v.x), FromFloat(v.y)}); }
nlohmann::json FromVector3(Vector3 v) {
  return nlohmann::json::array({FromFloat(v.x), FromFloat(v.y), FromFloat(v.z)});
}
nlohmann::json FromVector4(Vector4 v) {
  return nlohmann::json::array({FromFloat(v.x), FromFloat(v.y), FromFloat(v.z), FromFloat(v.w)});
}
nlohmann::json FromColor(Color c) {
  return nlohmann::json::array({FromFloat(c.r), FromFloat(c.g), FromFloat(c.b), FromFloat(c.a)});
}
nlohmann::json FromRect(Rect r) {
  return nlohmann::json::array({FromFloat(r.x), FromFloat(r.y), FromFloat(r.width), FromFloat(r.height)});
}

bool ToBool(const nlohmann::json& node, std::string_view what) {
  if (!node.is_boolean()) Fail(what, "true or false");
  return node.get<bool>();
}

std::int64_t ToInt64(const nlohmann::json& node, std::string_view what) {
  if (node.is_number_integer()) {
    // is_number_integer also holds for unsigned nodes, so values above 9223372036854775807 must be
    // stopped here or the conversion below would turn them negative. A float node such as 1.0 is
    // refused even though it is whole.
    if (node.is_number_unsigned() &&
        node.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      Fail(what, "a 64-bit integer");
    return node.get<std::int64_t>();
  }
  Fail(what, "an integer");
}

std::uint64_t ToUInt64(const nlohmann::json& node, std::string_view what) {
  // The parser stores non-negative integers as unsigned, so 0 and 7 return here, while a parsed -1
  // is signed and gets the more precise message below.
  if (node.is_number_unsigned()) return node.get<std::uint64_t>();
  if (node.is_number_integer()) Fail(what, "an integer of at least 0");
  Fail(what, "an integer");
}

std::int32_t ToInt32(const nlohmann::json& node, std::string_view what) {
  std::int64_t v = ToInt64(node, what);
  // Checked at 64 bits before narrowing: 2147483648 passes ToInt64 but is refused here instead of
  // wrapping to a negative number.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    Fail(what, "a 32-bit integer");
  return static_cast<std::int32_t>(v);
}

std::uint32_t ToUInt32(const nlohmann::json& node, std::string_view what) {
  std::uint64_t v = ToUInt64(node, what);
  // Without this, 4294967296 would narrow to 0.
  if (v > std::numeric_limits<std::uint32_t>::max()) Fail(what, "an unsigned 32-bit integer");
  return static_cast<std::uint32_t>(v);
}

double ToDouble(const nlohmann::json& node, std::string_view what) {
  if (node.is_number()) return node.get<double>();
  // Only these three exact spellings count; "nan" or "1.5" as a string falls through to the error.
  if (node.is_string()) {
    const auto& s = node.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  Fail(what, "a number");
}

float ToFloat(const nlohmann::json& node, std::string_view what) {
  double d = ToDouble(node, what);
  // NaN and the infinities skip the range test because float can hold them. A finite 1e39 is
  // refused, as converting it to float would be undefined.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Fail(what, "a number in float range");
  return static_cast<float>(d);
}

// The fallback shows only with an object node, since an array must have both elements: {"y": 5}
// over a fallback of (1, 2) gives (1, 5).
Vector2 ToVector2(const nlohmann::json& node, std::string_view what, Vector2 fallback) {
  static const char* const names[] = {"x", "y"};
  float c[2] = {fallback.x, fallback.y};
  ToComponents(node, what, names, 2, 2, c);
  return {c[0], c[1]};
}

Vector3 ToVector3(const nlohmann::json& node, std::string_view what, Vector3 fallback) {
  static const char* const names[] = {"x", "y", "z"};
  float c[3] = {fallback.x, fallback.y, fallback.z};
  ToComponents(node, what, names, 3, 3, c);
  return {c[0], c[1], c[2]};
}

Vector4 ToVector4(const nlohmann::json& node, std::string_view what, Vector4 fallback) {
  static const char* const names[] = {"x", "y", "z", "w"};
  float c[4] = {fallback.x, fallback.y, fallback.z, fallback.w};
  ToComponents(node, what, names, 4, 4, c);
  return {c[0], c[1], c[2], c[3]};
}

Color ToColor(const nlohmann::json& node, std::string_view what) {
  static const char* const names[] = {"r", "g", "b", "a"};
  // The preset alpha of 1 survives a three-element array or an object without "a"; a missing "r",
  // "g" or "b" in an object becomes 0.
  float c[4] = {0, 0, 0, 1};
  ToComponents(node, what, names, 3, 4, c);
  return {c[0], c[1], c[2], c[3]};
}

Rect ToRect(const nlohmann::json& node, std::string_view what) {
  static const char* const names[] = {"x", "y", "width", "height"};
  // There is no caller fallback here, so {"width": 10} gives (0, 0, 10, 0).
  float c[4] = {0, 0, 0, 0};
  ToComponents(node, what, names, 4, 4, c);
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine::json_values
