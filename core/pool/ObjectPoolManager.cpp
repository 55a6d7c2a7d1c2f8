/*
 * Recycles objects through one first-in-first-out ring per exact type. A spawn finds or creates
 * the pool and takes its oldest idle object or a new one; a dispose resets the object, finds the
 * pool by its dynamic type and queues it there or destroys it. The mark in each object records who
 * owns it, and every hand-over between pool and holder depends on it. The map of pools and the
 * last-found pair are shared static state without locking.
 */
#include "core/pool/ObjectPoolManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/log/TDebug.h"
#include "core/util/TypeNames.h"

namespace Brindle::Core::ObjectPool {

namespace {

std::string NameOf(const IPooledObject& obj) { return core_detail::ShortTypeName(typeid(obj)); }

}  // namespace

int ObjectPoolManager::DefaultMaxCapacity = 100;
std::unordered_map<std::type_index, ObjectPoolManager::Pool> ObjectPoolManager::mPools;
const std::type_info* ObjectPoolManager::mLastType = nullptr;
ObjectPoolManager::Pool* ObjectPoolManager::mLastPool = nullptr;

ObjectPoolManager::Pool::Pool(std::type_index objectType, Maker make, int maxCapacity)
    : m_objectType(objectType), m_make(make), m_maxCapacity(maxCapacity) {}

IPooledObject& ObjectPoolManager::Pool::Get() {
  if (m_numItems == 0) return MakeNew();
  // Releasing the slot's pointer leaves the object owned by nobody but the caller, so a holder
  // that never returns it leaks it.
  IPooledObject& obj = *m_items[m_head].release();
  if (++m_head == m_items.size()) m_head = 0;
  --m_numItems;
  SetMark(obj, PoolMark::InUse);
  return obj;
}

IPooledObject& ObjectPoolManager::Pool::MakeNew() {
  // From here until it is returned, the object's holder owns it (see the header).
  IPooledObject& obj = *m_make().release();
  SetMark(obj, PoolMark::InUse);
  return obj;
}

void ObjectPoolManager::Pool::Return(IPooledObject& obj) {
  switch (MarkOf(obj)) {
    case PoolMark::Unpooled:
      TDebug::LogWarning("ObjectPool: " + NameOf(obj) + " was not made by a pool and is not kept");
      return;
    case PoolMark::Idle:
      TDebug::LogWarning("ObjectPool: " + NameOf(obj) + " is already idle; the second return is ignored");
      return;
    case PoolMark::InUse:
      break;
  }
  // The holder gives the object up here: from now on it is the pool's to keep or destroy.
  std::unique_ptr<IPooledObject> owned(&obj);
  // The exact type is compared, so an object of a derived class is refused too; `owned` destroys
  // it on the way out.
  if (std::type_index(typeid(obj)) != m_objectType) {
    TDebug::LogWarning("ObjectPool: " + NameOf(obj) + " returned to the pool of another type is dropped");
    return;
  }
  // The pool is full: `owned` destroys the object as the function returns.
  if (m_numItems >= m_maxCapacity) return;
  if (static_cast<std::size_t>(m_numItems) == m_items.size()) Grow();
  SetMark(obj, PoolMark::Idle);
  // The first free slot follows the newest item, wrapping at the end: head 3 with 2 items in 4
  // slots gives 5, then 1. One subtraction is enough because the head is below the slot count and
  // the ring is not full here.
  std::size_t tail = m_head + static_cast<std::size_t>(m_numItems);
  if (tail >= m_items.size()) tail -= m_items.size();
  m_items[tail] = std::move(owned);
  ++m_numItems;
}

void ObjectPoolManager::Pool::Grow() {
  const std::size_t size = m_items.size();
  // With a maximum of 100 the sizes run 4, 8, 16, 32, 64, 100. Return calls this only below the
  // maximum, so the result is always larger than before.
  const std::size_t grown = std::min<std::size_t>(std::max<std::size_t>(4, size * 2), m_maxCapacity);
  std::vector<std::unique_ptr<IPooledObject>> items(grown);
  // Copies oldest first so that the order survives and the head can restart at 0. For an empty
  // ring the loop does not run, so nothing is divided by a zero size.
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_numItems); ++i)
    items[i] = std::move(m_items[(m_head + i) % size]);
  m_items = std::move(items);
  m_head = 0;
}

ObjectPoolManager::Pool* ObjectPoolManager::FindPool(const std::type_info& type) {
  // Another descriptor address for the same type merely misses here and is found through the map.
  // Failed lookups are not remembered, so a pool added later is seen.
  if (&type == mLastType) return mLastPool;
  const auto found = mPools.find(type);
  if (found == mPools.end()) return nullptr;
  mLastType = &type;
  mLastPool = &found->second;
  return mLastPool;
}

ObjectPoolManager::Pool& ObjectPoolManager::AddPool(Pool pool, int initCapacity) {
  const std::type_index type = pool.ObjectType();
  Pool& added = mPools.emplace(type, std::move(pool)).first->second;
  const int count = std::min(initCapacity, added.MaxCapacity());
  // MakeNew, not Get, which would take back the object just queued; its InUse mark is what makes
  // Return accept it.
  for (int i = 0; i < count; ++i) added.Return(added.MakeNew());
  return added;
}

void ObjectPoolManager::Restore(IPooledObject* obj) {
  if (obj) RestoreToPool(*obj);
}

void ObjectPoolManager::RestoreToPool(IPooledObject& obj) {
  switch (MarkOf(obj)) {
    case PoolMark::Idle:
      TDebug::LogWarning("ObjectPool: " + NameOf(obj) + " is already idle; the second dispose is ignored");
      return;
    case PoolMark::Unpooled:
      // Not ours to keep or destroy: its owner (a scope, a member) still holds it.
      obj.Reset();
      return;
    case PoolMark::InUse:
      break;
  }
  try {
    obj.Reset();
  } catch (...) {
    std::unique_ptr<IPooledObject> dropped(&obj);
    throw;
  }
  // Looked up only after Reset, which may itself use the pools and change what is found.
  if (Pool* pool = FindPool(typeid(obj))) {
    pool->Return(obj);
  } else {
    std::unique_ptr<IPooledObject> dropped(&obj);
  }
}

void ObjectPoolManager::Release() {
  // Moved out first, so destructors that touch the pools see them already empty.
  mLastType = nullptr;
  mLastPool = nullptr;
  auto pools = std::move(mPools);
  // A moved-from map is valid but not guaranteed empty. The idle objects are destroyed after this,
  // when `pools` goes out of scope.
  mPools.clear();
}

}  // namespace Brindle::Core::ObjectPool
