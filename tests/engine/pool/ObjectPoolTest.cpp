// The bounded pool: last returned first out, the capacity bound on idle objects, and purge.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/pool/ObjectPool.h"

namespace {

// Records what the pool's callbacks were given. Objects are numbered from 1 as they are made, so
// the lists show which object was handled and in what order.
struct Calls {
  int created = 0;
  std::vector<int> recycled, destroyed;
};

// The lambdas refer to the caller's Calls, which must outlive the pool because the pool's end
// still runs the destroy callback.
engine::ObjectPool<std::unique_ptr<int>> MakePool(std::size_t capacity, Calls& calls) {
  return engine::ObjectPool<std::unique_ptr<int>>(
      capacity, [&](std::unique_ptr<int>& p) { calls.recycled.push_back(*p); },
      [&] { return std::make_unique<int>(++calls.created); },
      [&](std::unique_ptr<int>& p) { calls.destroyed.push_back(*p); });
}

TEST(ObjectPoolTest, GetTakesTheLastReturnedAndMakesOneOnlyWhenNoneIsIdle) {
  Calls calls;
  auto pool = MakePool(4, calls);
  // The declarators run in order, so a, b and c hold 1, 2 and 3.
  auto a = pool.Get(), b = pool.Get(), c = pool.Get();
  EXPECT_EQ(calls.created, 3);
  pool.Recycle(std::move(a));
  pool.Recycle(std::move(c));
  EXPECT_EQ(calls.recycled, (std::vector<int>{1, 3}));
  // The results are dropped, not recycled, so the idle stack runs 3, 1, then empty, and the third
  // Get has to make 4.
  EXPECT_EQ(*pool.Get(), 3);
  EXPECT_EQ(*pool.Get(), 1);
  EXPECT_EQ(*pool.Get(), 4);
  EXPECT_TRUE(calls.destroyed.empty());
}

TEST(ObjectPoolTest, IdleObjectsPastTheCapacityAreDestroyedAndPurgeDestroysTheRest) {
  for (std::size_t capacity : {0u, 1u, 2u}) {
    Calls calls;
    {
      auto pool = MakePool(capacity, calls);
      std::vector<std::unique_ptr<int>> out;
      for (int i = 0; i < 3; ++i) out.push_back(pool.Get());
      for (auto& p : out) pool.Recycle(std::move(p));
      EXPECT_EQ(calls.recycled.size(), 3u) << capacity;  // on-recycle runs for every return
      EXPECT_EQ(pool.idleCount(), capacity);
      // With capacity 2, three returns leave two idle and destroy one; the purge then brings the
      // total to three.
      EXPECT_EQ(calls.destroyed.size(), 3 - capacity);
      pool.Purge();
      EXPECT_EQ(pool.idleCount(), 0u);
      EXPECT_EQ(calls.destroyed.size(), 3u);
      // This makes a fourth object. Capacity 0 destroys it on return, a larger capacity when the
      // pool's scope ends, so the final total is 4 either way.
      pool.Recycle(pool.Get());  // usable after a purge
    }
    EXPECT_EQ(calls.destroyed.size(), capacity > 0 ? 4u : 4u) << "the pool's end destroys what it holds";
  }
}

}  // namespace
