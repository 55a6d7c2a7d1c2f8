#pragma once
// An object that takes part in pooling: disposing it resets it and hands it back to the pool of
// its exact type.
#include <cstdint>

#include "core/util/IDisposable.h"

namespace Brindle::Core::ObjectPool {
class ObjectPoolManager;
}

class IPooledObject : public IDisposable {
 public:
  // Brings the object back to its freshly made state.
  virtual void Reset() = 0;

 protected:
  IPooledObject() = default;
  // A copy is a new object that no pool made; the pool mark never travels with the contents.
  IPooledObject(const IPooledObject&) noexcept {}
  IPooledObject& operator=(const IPooledObject&) noexcept { return *this; }

 private:
  friend class Brindle::Core::ObjectPool::ObjectPoolManager;
  enum class PoolMark : std::uint8_t {
    Unpooled,  // not made by a pool (on the stack, a member, a copy): never owned by one
    InUse,     // made by a pool and handed out: the caller holds it until Dispose
    Idle,      // queued in its pool, which owns it
  };
  PoolMark m_poolMark = PoolMark::Unpooled;
};
