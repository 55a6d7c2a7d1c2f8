#pragma once
// The text of a thrown error, for every guard that turns an exception from outside code into a
// logged or returned failure instead of letting it unwind through the frame.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

inline constexpr std::string_view kUnknownErrorText = "unknown error";

// what() of a std::exception; `unknown` for anything else that was thrown (or for no error).
std::string ErrorText(std::exception_ptr error, std::string_view unknown = kUnknownErrorText);

// The text of the exception being handled; call it only inside a catch block.
inline std::string CurrentErrorText(std::string_view unknown = kUnknownErrorText) {
  return ErrorText(std::current_exception(), unknown);
}

// Runs a hook of outside code and hands back the text of what it threw, so a caller can fail
// its own state cleanly.
template <class Hook>
std::optional<std::string> ErrorThrownBy(Hook&& hook, std::string_view unknown = kUnknownErrorText) {
  try {
    std::forward<Hook>(hook)();
  } catch (...) {
    return CurrentErrorText(unknown);
  }
  return std::nullopt;
}

}  // namespace engine
