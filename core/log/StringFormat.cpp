/*
 * Replaces numbered placeholders in a format text by their arguments. Format scans from left to
 * right, copying plain characters and turning doubled braces into single ones; at a placeholder it
 * reads the index, an optional alignment and an optional spec in that order, then ApplyFormat
 * makes the argument's text and Format pads it. A syntax error or a missing argument ends the scan
 * with a FormatException, so no partial result is returned.
 */
#include "core/log/StringFormat.h"

#include <cmath>
#include <cstdio>

namespace {

const char* kBadFormat = "Input string was not in a correct format.";
const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// The zeros go between the sign and the digits, and the sign is not counted: "-5" with 3 gives
// "-005".
std::string Digits(std::string s, int minDigits) {
  bool neg = !s.empty() && s[0] == '-';
  std::string body = neg ? s.substr(1) : s;
  if (static_cast<int>(body.size()) < minDigits) body.insert(body.begin(), minDigits - body.size(), '0');
  return neg ? "-" + body : body;
}

// A comma goes before a digit when the number of integer digits left, itself included, is a
// multiple of three: "-1234567.50" gives "-1,234,567.50". Testing i > 0 keeps "123" from starting
// with a comma.
std::string GroupThousands(const std::string& fixed) {
  bool neg = !fixed.empty() && fixed[0] == '-';
  std::string s = neg ? fixed.substr(1) : fixed;
  std::size_t dot = s.find('.');
  std::string intPart = s.substr(0, dot);
  std::string rest = dot == std::string::npos ? "" : s.substr(dot);
  std::string grouped;
  for (std::size_t i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(intPart[i]);
  }
  return (neg ? "-" : "") + grouped + rest;
}

std::string FixedText(double v, int decimals) {
  // The largest double has 309 integer digits; with a sign, the point and the 99 decimals
  // ApplyFormat allows at most, that is 410 characters, so the text fits.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Standard numeric formats the game uses: D, X, F, N, P; anything else gives the default text.
std::string ApplyFormat(const ObjectText& arg, std::string_view spec) {
  if (spec.empty() || arg.isNull()) return arg.text();
  char f = spec[0];
  // -1 marks a spec without a precision, so "F" takes two decimals while "F0" takes none.
  int precision = -1;
  if (spec.size() > 1) {
    precision = 0;
    for (char c : spec.substr(1)) {
      if (c < '0' || c > '9') return arg.text();
      precision = precision * 10 + (c - '0');
      // Tested after each digit, so precision cannot overflow; "F100" falls back to the default
      // text.
      if (precision > 99) return arg.text();
    }
  }
  using K = ObjectText::Kind;
  bool isInt = arg.kind() == K::Integer || arg.kind() == K::Unsigned;
  bool isNum = isInt || arg.kind() == K::Real;
  if (!isNum) return arg.text();
  double value = arg.kind() == K::Real      ? arg.real()
                 : arg.kind() == K::Integer ? static_cast<double>(arg.integer())
                                            : static_cast<double>(arg.unsignedValue());
  switch (f) {
    case 'D':
    case 'd':
      if (!isInt) throw FormatException("Format specifier was invalid.");
      return Digits(arg.text(), precision < 0 ? 0 : precision);
    case 'X':
    case 'x': {
      if (!isInt) throw FormatException("Format specifier was invalid.");
      std::uint64_t u = arg.kind() == K::Integer ? static_cast<std::uint64_t>(arg.integer()) : arg.unsignedValue();
      // An Integer does not record the width it came from, so a negative value that fits 32 bits
      // shows as 32-bit two's complement: -1 gives FFFFFFFF, while a value below INT32_MIN gives
      // 16 digits.
      if (arg.kind() == K::Integer && arg.integer() < 0 && arg.integer() >= INT32_MIN) u &= 0xFFFFFFFFu;
      char buf[32];
      std::snprintf(buf, sizeof buf, f == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(u));
      return Digits(buf, precision < 0 ? 0 : precision);
    }
    case 'F':
    case 'f':
      return FixedText(value, precision < 0 ? 2 : precision);
    case 'N':
    case 'n':
      return GroupThousands(FixedText(value, precision < 0 ? 2 : precision));
    case 'P':
    case 'p':
      return GroupThousands(FixedText(value * 100, precision < 0 ? 2 : precision)) + " %";
    default:
      return arg.text();
  }
}

}  // namespace

namespace StringFormat {

std::string Format(std::string_view format, std::span<const ObjectText> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      throw FormatException(kBadFormat);
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    ++i;
    // index
    if (i >= n || format[i] < '0' || format[i] > '9') throw FormatException(kBadFormat);
    std::size_t index = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Tested after each digit, before a long run of digits could overflow the index.
      if (index > 1000000) throw FormatException(kBadFormat);
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    // alignment
    int width = 0;
    bool left = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || format[i] < '0' || format[i] > '9') throw FormatException(kBadFormat);
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width > 100000) throw FormatException(kBadFormat);
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
    }
    // format string
    std::string spec;
    if (i < n && format[i] == ':') {
      ++i;
      // The spec ends at the first closing brace, with no escape inside it: in "{0:F2}}}" the spec
      // is "F2" and the remaining pair gives a literal "}".
      while (i < n && format[i] != '}') {
        if (format[i] == '{') throw FormatException(kBadFormat);
        spec.push_back(format[i]);
        ++i;
      }
    }
    if (i >= n || format[i] != '}') throw FormatException(kBadFormat);
    ++i;
    if (index >= args.size()) throw FormatException(kBadIndex);
    std::string text = ApplyFormat(args[index], spec);
    // "ab" under "{0,-5}" gets three spaces after it; text longer than the width is not cut.
    int pad = width - static_cast<int>(text.size());
    if (pad > 0 && !left) out.append(static_cast<std::size_t>(pad), ' ');
    out += text;
    if (pad > 0 && left) out.append(static_cast<std::size_t>(pad), ' ');
  }
  return out;
}

}  // namespace StringFormat
