#pragma once
// Base of the logic modules' own pooled classes, which override Reset.
#include "core/pool/ObjectPoolManager.h"

namespace Brindle::Core::ObjectPool {

class PooledClass : public IPooledObject {
 public:
  void Reset() override {}
  void Dispose() override { ObjectPoolManager::Restore(this); }
};

}  // namespace Brindle::Core::ObjectPool
