#pragma once
// Runs a hook of outside code and hands back the text of what it threw, so a caller can fail
// its own state cleanly instead of letting the error unwind through the frame.
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class Hook>
std::optional<std::string> ErrorThrownBy(Hook&& hook) {
  try {
    std::forward<Hook>(hook)();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
  return std::nullopt;
}

}  // namespace engine
