#include "engine/android/AndroidJava.h"

#include "engine/android/AndroidJavaVM.h"

namespace engine {

void detail::ThrowWrongType(std::string_view wanted) {
  throw AndroidJavaException("java.lang.ClassCastException: the result is not a " + std::string(wanted));
}

JavaValue AndroidJavaObject::CallValue(std::string_view method, std::span<const JavaValue> args) const {
  if (!instance_)
    throw AndroidJavaException("java.lang.NullPointerException: call of " + std::string(method) + " on null");
  return instance_->Call(method, args);
}

AndroidJavaClass::AndroidJavaClass(std::string className) : name_(std::move(className)) {
  handler_ = AndroidJavaVM::Current().FindClass(name_);
  if (!handler_) throw AndroidJavaException("java.lang.ClassNotFoundException: " + name_);
}

JavaValue AndroidJavaClass::CallStaticValue(std::string_view method, std::span<const JavaValue> args) const {
  if (!handler_) throw AndroidJavaException("java.lang.IllegalStateException: class " + name_ + " disposed");
  return handler_->CallStatic(method, args);
}

JavaValue AndroidJavaClass::GetStaticValue(std::string_view field) const {
  if (!handler_) throw AndroidJavaException("java.lang.IllegalStateException: class " + name_ + " disposed");
  return handler_->GetStatic(field);
}

}  // namespace engine
