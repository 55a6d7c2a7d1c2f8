#pragma once
// Base of every engine object, and the weak reference that reads as absent once the object is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // Set once Destroy has been requested; the object stays usable until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Shared token whose expiry marks the object's deletion; Ptr<T> watches it.
  std::weak_ptr<const void> AliveToken() const { return alive_; }

  // Deferred destruction at the end of the frame (or after a scaled delay); and at once.
  static void Destroy(Object* object, float delaySeconds = 0);
  static void DestroyImmediate(Object* object);

 protected:
  friend class World;
  std::string name_;
  bool destroying_ = false;

 private:
  std::shared_ptr<const char> alive_;
  int instanceId_;
};

// Non-owning reference to an engine object that becomes null when the object is deleted.
// Use it wherever a pointer outlives the current call (statics, fields, routines).
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}           // NOLINT: implicit like a pointer
  Ptr(T* object) : raw_(object) {  // NOLINT: implicit like a pointer
    if (object) token_ = static_cast<const Object*>(object)->AliveToken();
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
