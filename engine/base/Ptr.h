#pragma once
// Non-owning reference to an engine object that reads as null once the object is deleted.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Watches the object's alive token (`AliveToken()`, a weak pointer that expires when the object
// is deleted). Use it wherever a pointer outlives the current call (statics, fields, routines).
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}           // NOLINT: implicit like a pointer
  Ptr(T* object) : raw_(object) {  // NOLINT: implicit like a pointer
    if (object) token_ = object->AliveToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ptr(const Ptr<U>& other) : Ptr(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return raw_ && !token_.expired() ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: lets a Ptr pass where a pointer is taken
  void reset() { *this = Ptr(); }
  friend bool operator==(const Ptr& a, const Ptr& b) { return a.get() == b.get(); }
  friend bool operator==(const Ptr& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
