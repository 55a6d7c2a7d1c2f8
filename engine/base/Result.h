#pragma once
// The one failure form of internal APIs: a value, or the text of what went wrong.
//
//   Result<Bytes> Read(...)  { if (bad) return Error("Cannot read " + name); return bytes; }
//   Status Commit(...)       { if (bad) return Error("..."); return {}; }
//
// Both are [[nodiscard]], so a failure cannot be dropped silently. Using a result never needs
// exceptions: test it (`ok()`, `if (result)`) and then read `value()` or `error()`. Reading the
// side that is not there is a programming fault and throws std::logic_error.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The failing side of a result; converts to any Result<T> and to Status.
class Error {
 public:
  explicit Error(std::string text) : text_(std::move(text)) {}

  const std::string& text() const& { return text_; }
  std::string text() && { return std::move(text_); }

 private:
  std::string text_;
};

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T>, "a Result holds its value");
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "a Result's value is not an Error");

 public:
  using value_type = T;

  // Implicit, so a function returns its value as it is (`return bytes;`).
  template <class U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Result> &&
           !std::is_same_v<std::remove_cvref_t<U>, Error>) explicit(!std::is_convertible_v<U&&, T>) Result(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    Checked();
    return std::get<0>(state_);
  }
  const T& value() const& {
    Checked();
    return std::get<0>(state_);
  }
  // By value, so `F().value()` never leaves a reference into a destroyed temporary.
  T value() && {
    Checked();
    return std::get<0>(std::move(state_));
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const std::string& error() const {
    if (ok()) throw std::logic_error("Result holds a value, not an error");
    return std::get<1>(state_).text();
  }

 private:
  void Checked() const {
    if (!ok()) throw std::logic_error("Result holds no value: " + std::get<1>(state_).text());
  }

  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  using value_type = void;

  Result() = default;  // success
  Result(Error error) : error_(std::move(error).text()), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }

  // Checked like Result<T>::value(), so a success cannot be taken for a failure by mistake.
  void value() const {
    if (failed_) throw std::logic_error("Result holds no value: " + error_);
  }

  const std::string& error() const {
    if (!failed_) throw std::logic_error("Result holds a value, not an error");
    return error_;
  }

 private:
  std::string error_;
  bool failed_ = false;
};

// Success or the text of a failure.
using Status = Result<void>;

}  // namespace engine
