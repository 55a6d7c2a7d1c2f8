#include "core/log/ObjectText.h"

#include <charconv>
#include <cmath>

#include "core/util/TextEncoding.h"

namespace {

// Shortest round-trip digits, written as the runtime's default number text does:
// "1.5", "2", "0.1", "1E+20", "1E-05", "NaN", "Infinity".
template <class F>
std::string ShortestText(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  char sign = '+';
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    sign = exp[0];
    exp.erase(0, 1);
  }
  while (exp.size() < 2) exp.insert(0, "0");
  return mantissa + "E" + sign + exp;
}

}  // namespace

ObjectText::ObjectText(std::u16string_view s) : kind_(Kind::Text), text_(Utf16ToUtf8(s)) {}
ObjectText::ObjectText(float v) : kind_(Kind::Real), text_(FloatToText(v)), real_(v) {}
ObjectText::ObjectText(double v) : kind_(Kind::Real), text_(DoubleToText(v)), real_(v) {}

std::string FloatToText(float v) { return ShortestText(v); }
std::string DoubleToText(double v) { return ShortestText(v); }
