#include "core/log/ObjectText.h"

#include <charconv>
#include <cmath>

#include "core/util/TextEncoding.h"

namespace {

// Shortest round-trip digits in the runtime's general format: positional while the decimal
// exponent X of the leading digit is in -5 < X < P (P = 7 for float, 15 for double), the exponent
// form otherwise: "1.5", "100000", "0.0001", "1E+07" (float), "1E-05", "NaN", "Infinity".
template <class F>
std::string ShortestText(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  constexpr int precision = sizeof(F) == sizeof(float) ? 7 : 15;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, end);
  const auto e = s.find('e');
  const int exponent = std::stoi(s.substr(e + 1));
  if (v != 0 && (exponent >= precision || exponent < -4)) {
    std::string exp = s.substr(e + 1);
    const char sign = exp[0] == '-' ? '-' : '+';
    if (exp[0] == '+' || exp[0] == '-') exp.erase(0, 1);
    while (exp.size() < 2) exp.insert(0, "0");
    return s.substr(0, e) + "E" + sign + exp;
  }
  // Same shortest digits, written positionally.
  auto [fixedEnd, fixedEc] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, fixedEnd);
}

}  // namespace

ObjectText::ObjectText(std::u16string_view s) : kind_(Kind::Text), text_(Utf16ToUtf8(s)) {}
ObjectText::ObjectText(float v) : kind_(Kind::Real), text_(FloatToText(v)), real_(v) {}
ObjectText::ObjectText(double v) : kind_(Kind::Real), text_(DoubleToText(v)), real_(v) {}

std::string FloatToText(float v) { return ShortestText(v); }
std::string DoubleToText(double v) { return ShortestText(v); }
