#pragma once
// A value passed where the game code takes "any object": its text form, or null, plus enough of
// its kind for numeric format strings ("{0:F2}", "{0:D3}", "{0:X}").
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/FloatText.h"
#include "engine/scene/Object.h"

class ObjectText {
 public:
  enum class Kind { Null, Text, Integer, Unsigned, Real, Boolean };

  ObjectText() = default;  // null
  ObjectText(std::nullptr_t) {}
  ObjectText(const char* s) : kind_(s ? Kind::Text : Kind::Null), text_(s ? s : "") {}
  ObjectText(std::string_view s) : kind_(Kind::Text), text_(s) {}
  ObjectText(const std::string& s) : kind_(Kind::Text), text_(s) {}
  ObjectText(std::u16string_view s);
  // Exactly bool: other pointers must not read silently as a bool.
  template <std::same_as<bool> B>
  ObjectText(B b) : kind_(Kind::Boolean), text_(b ? "True" : "False"), integer_(b) {}
  ObjectText(char c) : kind_(Kind::Text), text_(1, c) {}
  template <std::signed_integral T>
  ObjectText(T v) : kind_(Kind::Integer), text_(std::to_string(v)), integer_(v) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) ObjectText(T v) : kind_(Kind::Unsigned), text_(std::to_string(v)), unsigned_(v) {}
  ObjectText(float v);
  ObjectText(double v);
  // Engine objects log as their name; an absent one as null.
  ObjectText(const engine::Object* o) : kind_(o ? Kind::Text : Kind::Null), text_(o ? o->name() : "") {}
  template <class T>
  requires std::is_base_of_v<engine::Object, T> ObjectText(const engine::Ptr<T>& p)
      : ObjectText(static_cast<const engine::Object*>(p.get())) {}
  template <class T>
  requires std::is_enum_v<T> ObjectText(T v) : ObjectText(static_cast<std::int64_t>(v)) {}

  bool isNull() const { return kind_ == Kind::Null; }
  Kind kind() const { return kind_; }
  // The text form; null gives the empty text (as composite formatting does).
  const std::string& text() const { return text_; }
  // The text form as a log line shows it: null reads "Null".
  std::string LogText() const { return isNull() ? std::string("Null") : text_; }
  std::int64_t integer() const { return integer_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  double real() const { return real_; }

 private:
  Kind kind_ = Kind::Null;
  std::string text_;
  std::int64_t integer_ = 0;
  std::uint64_t unsigned_ = 0;
  double real_ = 0;
};

// Numbers show in the engine's one default text form.
using engine::DoubleToText;
using engine::FloatToText;
