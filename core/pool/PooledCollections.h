#pragma once
// The standard list, hash set and dictionary with pooling added: `Create` takes one from the pool
// of its exact type, `Dispose` clears it (keeping the storage it has grown) and hands it back.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/pool/ObjectPoolManager.h"

namespace Brindle::Core::ObjectPool {

template <class T>
class PooledList : public std::vector<T>, public IPooledObject {
 public:
  static PooledList& Create() { return ObjectPoolManager::Spawn<PooledList>(); }
  static PooledList& Create(T t) {
    PooledList& list = Create();
    list.push_back(std::move(t));
    return list;
  }
  static PooledList& Create(const std::vector<T>& t) {
    PooledList& list = Create();
    list.insert(list.end(), t.begin(), t.end());
    return list;
  }

  void Reset() override { this->clear(); }
  void Dispose() override { ObjectPoolManager::Restore(this); }
};

template <class T>
class PooledHashSet : public std::unordered_set<T>, public IPooledObject {
 public:
  static PooledHashSet& Create() { return ObjectPoolManager::Spawn<PooledHashSet>(); }

  void Reset() override { this->clear(); }
  void Dispose() override { ObjectPoolManager::Restore(this); }
};

template <class TKey, class TValue>
class PooledDictionary : public std::unordered_map<TKey, TValue>, public IPooledObject {
 public:
  static PooledDictionary& Create() { return ObjectPoolManager::Spawn<PooledDictionary>(); }

  void Reset() override { this->clear(); }
  void Dispose() override { ObjectPoolManager::Restore(this); }
};

}  // namespace Brindle::Core::ObjectPool
