#pragma once
// Composite formatting with numbered placeholders: "{0}", "{1,8}", "{0:F2}", "{{" and "}}".
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/log/ObjectText.h"

// The error a malformed format text raises.
class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

namespace StringFormat {

std::string Format(std::string_view format, std::span<const ObjectText> args);
inline std::string Format(std::string_view format, std::initializer_list<ObjectText> args) {
  return Format(format, std::span<const ObjectText>(args.begin(), args.size()));
}

}  // namespace StringFormat
