#include "engine/base/FloatText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

template <class F>
std::string ShortestText(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  constexpr int precision = sizeof(F) == sizeof(float) ? 7 : 15;
  char buf[64];
  const auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const std::string_view s(buf, static_cast<std::size_t>(sci - buf));
  const auto e = s.find('e');
  int exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
  if (v != 0 && (exponent >= precision || exponent < -4)) {
    // Mantissa, then "E", the sign and at least two exponent digits.
    std::string text(s.substr(0, e));
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
  }
  // The same shortest digits, written positionally.
  const auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
  return std::string(buf, fixed);
}

}  // namespace

std::string FloatToText(float v) { return ShortestText(v); }
std::string DoubleToText(double v) { return ShortestText(v); }

}  // namespace engine
