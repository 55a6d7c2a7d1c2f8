/*
 * Builds the Java-style errors that handlers share for missing fields, missing methods and wrong
 * string arguments.
 */
#include "engine/android/JavaValue.h"

namespace engine {

JavaValue JavaClassHandler::GetStatic(std::string_view field) {
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + std::string(field));
}

// The result refers into args and lives only as long as the caller's values. Null or a number at
// index fails like a missing argument; nothing is converted.
const std::string& JavaStringArg(std::span<const JavaValue> args, std::size_t index, std::string_view method) {
  if (index >= args.size() || !std::holds_alternative<std::string>(args[index])) {
    throw AndroidJavaException("java.lang.IllegalArgumentException: " + std::string(method) + " expects a string");
  }
  return std::get<std::string>(args[index]);
}

void ThrowNoSuchMethod(std::string_view className, std::string_view method) {
  throw AndroidJavaException("java.lang.NoSuchMethodError: no method \"" + std::string(method) + "\" in class " +
                             std::string(className));
}

}  // namespace engine
