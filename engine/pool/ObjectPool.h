#pragma once
// A bounded pool of idle objects: Get hands out the most recently returned one (or makes a new
// one), Recycle keeps an object idle while fewer than `capacity` are, and destroys it otherwise.
// The pool owns its idle objects only; objects handed out belong to the caller until returned.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ObjectPool {
 public:
  using Create = std::function<T()>;
  using Action = std::function<void(T&)>;

  ObjectPool(std::size_t capacity, Action onRecycle, Create create, Action destroy)
      : capacity_(capacity),
        onRecycle_(std::move(onRecycle)),
        create_(std::move(create)),
        destroy_(std::move(destroy)) {
    idle_.reserve(capacity_);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  // Idle objects are destroyed with the pool, so none outlives the callbacks that made it.
  ~ObjectPool() { Purge(); }

  T Get() {
    if (idle_.empty()) return create_ ? create_() : T{};
    T object = std::move(idle_.back());
    idle_.pop_back();
    return object;
  }

  void Recycle(T object) {
    if (onRecycle_) onRecycle_(object);
    if (idle_.size() < capacity_) {
      idle_.push_back(std::move(object));
    } else if (destroy_) {
      destroy_(object);
    }
  }

  // Destroys every idle object; objects handed out are not affected.
  void Purge() {
    std::vector<T> idle = std::move(idle_);
    idle_.clear();
    if (destroy_)
      for (T& object : idle) destroy_(object);
  }

  std::size_t capacity() const { return capacity_; }
  std::size_t idleCount() const { return idle_.size(); }

 private:
  std::size_t capacity_;
  Action onRecycle_;
  Create create_;
  Action destroy_;
  std::vector<T> idle_;
};

}  // namespace engine
