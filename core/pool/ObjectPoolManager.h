#pragma once
// One pool of idle objects per exact type, for short-lived objects and collections.
//
// Ownership: a pool owns its idle objects. `Spawn` hands the caller an object, which the caller
// holds until it calls `Dispose()` (or `Restore`) on it exactly once; after that the object must
// not be touched, because its pool owns it again or it has been destroyed ("dropped"). An object
// that no pool made (on the stack, a member, a copy) is only reset by `Dispose`.
// Main thread only.
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/pool/IPooledObject.h"

namespace Brindle::Core::ObjectPool {

// What pools hold and make: default-constructible types derived from IPooledObject.
template <class T>
concept PoolableObject = std::derived_from<T, IPooledObject> && std::default_initializable<T>;

class ObjectPoolManager {
 public:
  // The capacity of the pools that `Spawn` creates, read when it creates one.
  static int DefaultMaxCapacity;

  class Pool {
   public:
    using Maker = std::unique_ptr<IPooledObject> (*)();

    Pool(std::type_index objectType, Maker make, int maxCapacity);
    template <PoolableObject T>
    static Pool For(int maxCapacity) {
      return Pool(
          typeid(T), []() -> std::unique_ptr<IPooledObject> { return std::make_unique<T>(); }, maxCapacity);
    }

    // The oldest idle object, or a new one when none is idle; the caller holds it until it is
    // returned.
    IPooledObject& Get();
    // Queues an object this pool's type made while fewer than `MaxCapacity()` are idle, and
    // destroys it otherwise. An object of another type is destroyed, one that is idle already is
    // left where it is and one that no pool made is left alone; each of these logs a warning.
    void Return(IPooledObject& obj);

    std::type_index ObjectType() const { return m_objectType; }
    int MaxCapacity() const { return m_maxCapacity; }
    int NumItems() const { return m_numItems; }

   private:
    friend class ObjectPoolManager;
    // A new object of the pool's type, handed out.
    IPooledObject& MakeNew();
    void Grow();

    std::type_index m_objectType;
    Maker m_make;
    int m_maxCapacity;
    int m_numItems = 0;
    // First-in-first-out ring of idle objects; grows up to `MaxCapacity` and then never
    // allocates again.
    std::vector<std::unique_ptr<IPooledObject>> m_items;
    std::size_t m_head = 0;
  };

  // The pool for T; when there is none, a new one keeping at most `maxCapacity` idle objects and
  // filled with min(initCapacity, maxCapacity) new objects. An existing pool is returned as it
  // is. The reference is valid until `Release()`.
  template <PoolableObject T>
  static Pool& CreatePool(int initCapacity, int maxCapacity) {
    if (Pool* existing = FindPool(typeid(T))) return *existing;
    return AddPool(Pool::For<T>(maxCapacity), initCapacity);
  }

  // An object of T from its pool, which is created (with one object made ahead) on first use.
  template <PoolableObject T>
  static T& Spawn() {
    Pool* pool = FindPool(typeid(T));
    if (!pool) pool = &CreatePool<T>(1, DefaultMaxCapacity);
    return static_cast<T&>(pool->Get());
  }

  // Resets the object and hands it back to the pool of its exact type; an object made by a pool
  // that is gone, or beyond a full pool, is destroyed. Nothing for null. A `Reset` that throws
  // destroys a pooled object and the error goes on to the caller.
  static void Restore(IPooledObject* obj);

  // Destroys every pool and every idle object. Objects in use stay with their holders; disposing
  // one later destroys it.
  static void Release();

 private:
  static Pool* FindPool(const std::type_info& type);
  static Pool& AddPool(Pool pool, int initCapacity);
  static void RestoreToPool(IPooledObject& obj);
  using PoolMark = IPooledObject::PoolMark;
  static PoolMark MarkOf(const IPooledObject& obj) { return obj.m_poolMark; }
  static void SetMark(IPooledObject& obj, PoolMark mark) { obj.m_poolMark = mark; }

  static std::unordered_map<std::type_index, Pool> mPools;
  // The pool found last, by the address of its type's descriptor: a take and its return usually
  // ask for the same type, and comparing addresses spares hashing the type's name. Pools never
  // move inside the map, so only Release clears it.
  static const std::type_info* mLastType;
  static Pool* mLastPool;
};

}  // namespace Brindle::Core::ObjectPool
