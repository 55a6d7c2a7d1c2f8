#pragma once
// Values that cross the Java bridge: null, booleans, integers, doubles, strings, byte arrays
// and objects of native plug-in classes.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaInstance;
using JavaObjectRef = std::shared_ptr<JavaInstance>;
using JavaValue =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::vector<std::uint8_t>, JavaObjectRef>;

// A Java-side failure: a class, method or field that does not exist, or an error a plug-in
// raised. The text reads as the Java exception would ("java.lang.ClassNotFoundException: x").
class AndroidJavaException : public std::runtime_error {
 public:
  explicit AndroidJavaException(const std::string& message) : std::runtime_error(message) {}
};

// An object of a native plug-in class: instance methods by name.
class JavaInstance {
 public:
  virtual ~JavaInstance() = default;
  virtual std::string_view className() const = 0;
  // Throws AndroidJavaException for an unknown method or wrong arguments.
  virtual JavaValue Call(std::string_view method, std::span<const JavaValue> args) = 0;
};

// A native plug-in class: static methods and fields by name.
class JavaClassHandler {
 public:
  virtual ~JavaClassHandler() = default;
  virtual JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) = 0;
  virtual JavaValue GetStatic(std::string_view field);
};

// Reads a string / object argument, or throws the error Java would for a wrong call.
const std::string& JavaStringArg(std::span<const JavaValue> args, std::size_t index, std::string_view method);
[[noreturn]] void ThrowNoSuchMethod(std::string_view className, std::string_view method);

}  // namespace engine
