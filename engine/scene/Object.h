#pragma once
// Base of every engine object; Ptr<T> watches its alive token.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ptr.h"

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

}  // namespace engine
