#pragma once
// The game-side Java bridge: classes by name with static calls and fields, and objects with
// instance calls, dispatched to the running player's native plug-in classes.
//   AndroidJavaClass helper("com.example.Plugin");
//   auto bytes = helper.CallStatic<std::optional<std::vector<std::uint8_t>>>("getBytes", path);
// Unknown classes, methods or fields and wrong result types throw AndroidJavaException.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/android/JavaValue.h"

namespace engine {

class AndroidJavaObject;

namespace detail {

JavaValue ToJava(const AndroidJavaObject& object);
inline JavaValue ToJava(bool v) { return v; }
template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) JavaValue ToJava(T v) { return static_cast<std::int64_t>(v); }
template <std::floating_point T>
JavaValue ToJava(T v) {
  return static_cast<double>(v);
}
inline JavaValue ToJava(const char* v) { return v ? JavaValue(std::string(v)) : JavaValue(); }
inline JavaValue ToJava(std::string_view v) { return std::string(v); }
inline JavaValue ToJava(const std::string& v) { return v; }
inline JavaValue ToJava(std::vector<std::uint8_t> v) { return v; }
inline JavaValue ToJava(std::nullptr_t) { return {}; }

[[noreturn]] void ThrowWrongType(std::string_view wanted);

template <class R>
R FromJava(JavaValue value);

}  // namespace detail

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;  // the null object
  explicit AndroidJavaObject(JavaObjectRef instance) : instance_(std::move(instance)) {}

  bool isNull() const { return instance_ == nullptr; }
  const JavaObjectRef& instance() const { return instance_; }

  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const {
    const JavaValue values[] = {JavaValue(), detail::ToJava(args)...};
    return detail::FromJava<R>(CallValue(method, std::span<const JavaValue>(values).subspan(1)));
  }
  JavaValue CallValue(std::string_view method, std::span<const JavaValue> args) const;

  // Frees the Java reference early (the bridge's object holders are disposable).
  void Dispose() { instance_.reset(); }

 private:
  JavaObjectRef instance_;
};

class AndroidJavaClass {
 public:
  // Throws AndroidJavaException ("java.lang.ClassNotFoundException: <name>") when the class
  // does not exist on the running player.
  explicit AndroidJavaClass(std::string className);

  const std::string& className() const { return name_; }

  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    const JavaValue values[] = {JavaValue(), detail::ToJava(args)...};
    return detail::FromJava<R>(CallStaticValue(method, std::span<const JavaValue>(values).subspan(1)));
  }
  template <class R>
  R GetStatic(std::string_view field) const {
    return detail::FromJava<R>(GetStaticValue(field));
  }
  JavaValue CallStaticValue(std::string_view method, std::span<const JavaValue> args) const;
  JavaValue GetStaticValue(std::string_view field) const;

  void Dispose() { handler_.reset(); }

 private:
  std::string name_;
  std::shared_ptr<JavaClassHandler> handler_;
};

namespace detail {

inline JavaValue ToJava(const AndroidJavaObject& object) {
  return object.isNull() ? JavaValue() : JavaValue(object.instance());
}

// Java null reads as the empty string, an empty array and the null object; numbers convert
// between integer and floating types as Java's unboxing would not, so only exact kinds pass.
template <class R>
R FromJava(JavaValue value) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::same_as<R, JavaValue>) {
    return value;
  } else if constexpr (std::same_as<R, bool>) {
    if (auto* v = std::get_if<bool>(&value)) return *v;
    ThrowWrongType("boolean");
  } else if constexpr (std::integral<R>) {
    if (auto* v = std::get_if<std::int64_t>(&value)) return static_cast<R>(*v);
    ThrowWrongType("integer");
  } else if constexpr (std::floating_point<R>) {
    if (auto* v = std::get_if<double>(&value)) return static_cast<R>(*v);
    if (auto* v = std::get_if<std::int64_t>(&value)) return static_cast<R>(*v);
    ThrowWrongType("number");
  } else if constexpr (std::same_as<R, std::string>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* v = std::get_if<std::string>(&value)) return std::move(*v);
    ThrowWrongType("string");
  } else if constexpr (std::same_as<R, std::optional<std::string>>) {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&value)) return std::move(*v);
    ThrowWrongType("string");
  } else if constexpr (std::same_as<R, std::vector<std::uint8_t>>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* v = std::get_if<std::vector<std::uint8_t>>(&value)) return std::move(*v);
    ThrowWrongType("byte[]");
  } else if constexpr (std::same_as<R, std::optional<std::vector<std::uint8_t>>>) {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (auto* v = std::get_if<std::vector<std::uint8_t>>(&value)) return std::move(*v);
    ThrowWrongType("byte[]");
  } else if constexpr (std::same_as<R, AndroidJavaObject>) {
    if (std::holds_alternative<std::monostate>(value)) return AndroidJavaObject();
    if (auto* v = std::get_if<JavaObjectRef>(&value)) return AndroidJavaObject(*v);
    ThrowWrongType("object");
  } else {
    static_assert(sizeof(R) == 0, "unsupported Java result type");
  }
}

}  // namespace detail

}  // namespace engine
