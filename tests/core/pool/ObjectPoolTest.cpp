/*
 * Checks the life of pooled objects: Spawn takes one from the pool of its exact type or makes one,
 * Dispose resets it and queues it for reuse, and Release destroys what is idle. The pools are
 * static state shared by all tests, so the fixture empties them before and after each one. Small
 * test types count their constructions and destructions, which shows whether an object was reused,
 * kept or dropped. A test has to dispose each object it spawned before it ends, because Release
 * does not reach objects that are still handed out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/pool/ObjectPoolManager.h"
#include "core/pool/PooledClass.h"
#include "core/pool/PooledCollections.h"
#include "support/LogCapture.h"

using namespace Brindle::Core::ObjectPool;

namespace {

// Counts live instances so that every test can see what was made and what was destroyed.
struct Counted : PooledClass {
  static inline int live = 0;
  static inline int made = 0;
  int value = 0;
  int resets = 0;
  Counted() {
    ++live;
    ++made;
  }
  // A copy is counted like any other object, otherwise its destructor would push live below the
  // true number. The reset count is not copied and starts at 0.
  Counted(const Counted& other) : PooledClass(other), value(other.value) {
    ++live;
    ++made;
  }
  ~Counted() override { --live; }
  void Reset() override {
    value = 0;
    ++resets;
  }
};

// The counters are static members of the base, so these objects are included in Counted::live and
// Counted::made.
struct DerivedCounted : Counted {};
struct Other : PooledClass {};

// Keeps its own counter outside the object, so a test can still read it after the object has been
// destroyed.
struct ThrowingReset : PooledClass {
  static inline int live = 0;
  ThrowingReset() { ++live; }
  ~ThrowingReset() override { --live; }
  void Reset() override { throw std::runtime_error("reset failed"); }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Release must come before the counters are cleared: destroying leftover objects afterwards
    // would take live below zero.
    ObjectPoolManager::Release();
    ObjectPoolManager::DefaultMaxCapacity = 100;
    Counted::live = Counted::made = 0;
  }
  void TearDown() override {
    // Idle objects are destroyed first, so whatever live still counts was spawned and not given
    // back, or was destroyed too late.
    ObjectPoolManager::Release();
    ObjectPoolManager::DefaultMaxCapacity = 100;
    EXPECT_EQ(Counted::live, 0) << "an object outlived the pools";
  }
  template <class T>
  static int Idle() {
    return ObjectPoolManager::CreatePool<T>(0, 0).NumItems();
  }
  testing_support::LogCapture log_;
};

TEST_F(ObjectPoolTest, FirstSpawnMakesThePoolWithOneObjectAheadAndHandsItOut) {
  // The new pool makes one object in advance and this call takes it, so one object was made and
  // none is idle. The capacity is the default of 100; the later request for 7 changes nothing.
  Counted& first = ObjectPoolManager::Spawn<Counted>();
  EXPECT_EQ(Counted::made, 1);
  ObjectPoolManager::Pool& pool = ObjectPoolManager::CreatePool<Counted>(7, 7);
  EXPECT_EQ(pool.NumItems(), 0);
  EXPECT_EQ(pool.MaxCapacity(), 100);

  // An empty pool makes a new object without counting it.
  Counted& second = ObjectPoolManager::Spawn<Counted>();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(Counted::made, 2);
  EXPECT_EQ(pool.NumItems(), 0);

  first.value = 5;
  first.Dispose();
  // Reading the object after Dispose is valid here because the pool has room and keeps it alive.
  EXPECT_EQ(first.value, 0) << "disposing resets";
  EXPECT_EQ(pool.NumItems(), 1);
  EXPECT_EQ(&ObjectPoolManager::Spawn<Counted>(), &first);
  first.Dispose();
  second.Dispose();
  EXPECT_EQ(Counted::live, 2);
}

TEST_F(ObjectPoolTest, CreatePoolFillsUpToItsCapacityOnlyOnce) {
  struct Case {
    int init, max, idle;
  };
  // The number made in advance is the smaller of the two arguments, and a negative request counts
  // as 0: 5 with a limit of 3 gives 3, and -2 gives 0.
  for (const Case c : {Case{5, 3, 3}, Case{0, 10, 0}, Case{4, 10, 4}, Case{-2, 10, 0}}) {
    SCOPED_TRACE(std::to_string(c.init) + "/" + std::to_string(c.max));
    // Without this, CreatePool would return the pool of the previous case with its old limit.
    ObjectPoolManager::Release();
    ObjectPoolManager::Pool& pool = ObjectPoolManager::CreatePool<Counted>(c.init, c.max);
    EXPECT_EQ(pool.NumItems(), c.idle);
    EXPECT_EQ(pool.MaxCapacity(), c.max);
    EXPECT_EQ(Counted::live, c.idle);
    ObjectPoolManager::Pool& again = ObjectPoolManager::CreatePool<Counted>(50, 60);
    EXPECT_EQ(&again, &pool);
    EXPECT_EQ(again.NumItems(), c.idle);
    EXPECT_EQ(again.MaxCapacity(), c.max);
  }
}

TEST_F(ObjectPoolTest, AFullPoolDropsThe101stReturn) {
  std::vector<Counted*> spawned;
  // All 101 are held at once, so each spawn has to make a new object. The last pointer dangles
  // after the returns below and must not be used.
  for (int i = 0; i < 101; ++i) spawned.push_back(&ObjectPoolManager::Spawn<Counted>());
  for (Counted* c : spawned) c->Dispose();
  EXPECT_EQ(Idle<Counted>(), 100);
  EXPECT_EQ(Counted::live, 100) << "the 101st return is destroyed";
  EXPECT_EQ(log_.CountOfType(engine::LogType::Warning), 0) << "dropping is silent";
}

TEST_F(ObjectPoolTest, IdleObjectsLeaveOldestFirst) {
  Counted& a = ObjectPoolManager::Spawn<Counted>();
  Counted& b = ObjectPoolManager::Spawn<Counted>();
  Counted& c = ObjectPoolManager::Spawn<Counted>();
  // The return order is b, c, a, which differs from the order of creation, so the test tells first
  // returned from first made. After b and c are taken, b is returned again behind a, and a comes
  // out before it.
  b.Dispose();
  c.Dispose();
  a.Dispose();
  EXPECT_EQ(&ObjectPoolManager::Spawn<Counted>(), &b);
  Counted& d = ObjectPoolManager::Spawn<Counted>();
  EXPECT_EQ(&d, &c);
  b.Dispose();  // queued behind a
  EXPECT_EQ(&ObjectPoolManager::Spawn<Counted>(), &a);
  EXPECT_EQ(&ObjectPoolManager::Spawn<Counted>(), &b);
  a.Dispose();
  b.Dispose();
  c.Dispose();
  EXPECT_EQ(Counted::made, 3);
}

TEST_F(ObjectPoolTest, ARingKeepsOrderWhileItGrowsAndWraps) {
  std::vector<Counted*> objs;
  for (int i = 0; i < 40; ++i) objs.push_back(&ObjectPoolManager::Spawn<Counted>());
  // Returning and taking three objects moves the start of the queue forward before the 40 returns,
  // so the later growth has to copy a queue that does not begin at the first slot.
  for (int i = 0; i < 3; ++i) objs[i]->Dispose();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(&ObjectPoolManager::Spawn<Counted>(), objs[i]);
  for (Counted* c : objs) c->Dispose();  // the ring wraps and then grows
  for (Counted* c : objs) ASSERT_EQ(&ObjectPoolManager::Spawn<Counted>(), c);
  for (Counted* c : objs) c->Dispose();
}

TEST_F(ObjectPoolTest, PooledListIsClearedAndReusedWithItsStorage) {
  PooledList<int>& list = PooledList<int>::Create(std::vector<int>{1, 2, 3});
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  // The list grows past 1,000 elements so that its storage is larger than a new list would have;
  // finding the same capacity again shows that the buffer was kept.
  for (int i = 0; i < 1000; ++i) list.push_back(i);
  const auto capacity = list.capacity();
  list.Dispose();
  EXPECT_TRUE(list.empty());

  // The argument is the first element and not a size, so the list holds just the 7.
  PooledList<int>& again = PooledList<int>::Create(7);
  EXPECT_EQ(&again, &list);
  EXPECT_EQ(again, (std::vector<int>{7}));
  EXPECT_EQ(again.capacity(), capacity);
  again.Dispose();

  PooledHashSet<std::string>& set = PooledHashSet<std::string>::Create();
  set.insert("a");
  set.Dispose();
  // The only idle set is the one just returned, so this call hands out the same object again. That
  // is why set can be disposed once more at the end without being a duplicate return.
  EXPECT_TRUE(PooledHashSet<std::string>::Create().empty());
  PooledDictionary<std::string, int>& dict = PooledDictionary<std::string, int>::Create();
  dict["a"] = 1;
  dict.Dispose();
  PooledDictionary<std::string, int>& dict2 = PooledDictionary<std::string, int>::Create();
  EXPECT_EQ(&dict2, &dict);
  EXPECT_TRUE(dict2.empty());
  dict2.Dispose();
  set.Dispose();
}

TEST_F(ObjectPoolTest, EachExactTypeHasItsOwnPool) {
  PooledList<int>& ints = PooledList<int>::Create();
  PooledList<std::string>& texts = PooledList<std::string>::Create();
  ints.Dispose();
  texts.Dispose();
  EXPECT_EQ(Idle<PooledList<int>>(), 1);
  EXPECT_EQ(Idle<PooledList<std::string>>(), 1);

  // Disposed through its base, a subclass goes to its own type's pool, not the base's.
  Counted& base = ObjectPoolManager::Spawn<Counted>();
  DerivedCounted& derived = ObjectPoolManager::Spawn<DerivedCounted>();
  // Disposing through the interface must still find the pool by the object's real type, since the
  // static type here says nothing about it.
  static_cast<IPooledObject&>(derived).Dispose();
  EXPECT_EQ(Idle<DerivedCounted>(), 1);
  EXPECT_EQ(Idle<Counted>(), 0);
  EXPECT_EQ(&ObjectPoolManager::Spawn<DerivedCounted>(), &derived);
  base.Dispose();
  derived.Dispose();
}

TEST_F(ObjectPoolTest, AReturnToThePoolOfAnotherTypeIsDropped) {
  Counted& obj = ObjectPoolManager::Spawn<Counted>();
  ObjectPoolManager::Pool& others = ObjectPoolManager::CreatePool<Other>(0, 10);
  // The object is destroyed by this call, so obj must not be used afterwards; only the counter is
  // read.
  others.Return(obj);
  EXPECT_EQ(others.NumItems(), 0);
  EXPECT_EQ(Counted::live, 0);
  EXPECT_TRUE(log_.Contains("returned to the pool of another type is dropped"));
}

TEST_F(ObjectPoolTest, DisposeAfterReleaseDropsTheObject) {
  Counted& obj = ObjectPoolManager::Spawn<Counted>();
  // The first object is still out, so this makes a second one and leaves it idle. Release then
  // destroys that one, taking live from 2 to 1.
  ObjectPoolManager::Spawn<Counted>().Dispose();
  ObjectPoolManager::Release();
  EXPECT_EQ(Counted::live, 1) << "release destroys the idle object only";
  obj.value = 3;
  // There is no pool left to take the object, so Dispose destroys it and the reference is dead
  // from here on.
  obj.Dispose();
  EXPECT_EQ(Counted::live, 0);
  // The next spawn makes a new pool.
  ObjectPoolManager::Spawn<Counted>().Dispose();
  EXPECT_EQ(Idle<Counted>(), 1);
}

TEST_F(ObjectPoolTest, DefaultMaxCapacityIsReadOnlyWhenAPoolIsCreated) {
  ObjectPoolManager::DefaultMaxCapacity = 2;
  Counted& a = ObjectPoolManager::Spawn<Counted>();
  // The pool already exists with a limit of 2, so raising the default has no effect on it and the
  // third return is dropped.
  ObjectPoolManager::DefaultMaxCapacity = 100;
  Counted& b = ObjectPoolManager::Spawn<Counted>();
  Counted& c = ObjectPoolManager::Spawn<Counted>();
  a.Dispose();
  b.Dispose();
  c.Dispose();
  EXPECT_EQ(Idle<Counted>(), 2);
  EXPECT_EQ(ObjectPoolManager::CreatePool<Counted>(0, 0).MaxCapacity(), 2);
}

TEST_F(ObjectPoolTest, ASecondDisposeIsIgnoredWithAWarning) {
  Counted& obj = ObjectPoolManager::Spawn<Counted>();
  obj.Dispose();
  obj.Dispose();
  // Restore follows the same path as Dispose, so the two repeated returns give two warnings and
  // neither resets or queues the object again.
  ObjectPoolManager::Restore(&obj);
  EXPECT_EQ(Idle<Counted>(), 1) << "queued once";
  EXPECT_EQ(obj.resets, 1) << "reset once";
  EXPECT_EQ(log_.Count("already idle"), 2);
  ObjectPoolManager::Restore(nullptr);
  EXPECT_EQ(log_.Count("already idle"), 2) << "null is ignored silently";
  // Spawned once, it is handed out once: the duplicate never comes back out.
  Counted& again = ObjectPoolManager::Spawn<Counted>();
  Counted& fresh = ObjectPoolManager::Spawn<Counted>();
  EXPECT_EQ(&again, &obj);
  EXPECT_NE(&fresh, &obj);
  again.Dispose();
  fresh.Dispose();
  EXPECT_EQ(Idle<Counted>(), 2);
}

TEST_F(ObjectPoolTest, ObjectsNoPoolMadeAreOnlyReset) {
  ObjectPoolManager::Spawn<Counted>().Dispose();  // a pool exists for the type
  {
    // The inner block ends the life of the stack objects before live is checked, leaving only the
    // pooled one.
    Counted onStack;
    onStack.value = 4;
    onStack.Dispose();
    EXPECT_EQ(onStack.value, 0);
    EXPECT_EQ(onStack.resets, 1);

    // This takes the only idle object, so a pool that wrongly accepted the copy would show 1
    // instead of 0.
    Counted& pooled = ObjectPoolManager::Spawn<Counted>();
    Counted copy = pooled;  // a copy is not pooled, whatever its source was
    copy.Dispose();
    EXPECT_EQ(Idle<Counted>(), 0);
    pooled.Dispose();
  }
  EXPECT_EQ(Idle<Counted>(), 1);
  EXPECT_EQ(Counted::live, 1);
  Counted local;
  // A direct Return is refused with a warning and leaves the object to its owner. The local is
  // destroyed when the test body ends, before TearDown checks live.
  ObjectPoolManager::CreatePool<Counted>(0, 0).Return(local);
  EXPECT_TRUE(log_.Contains("was not made by a pool"));
  EXPECT_EQ(Idle<Counted>(), 1);
}

TEST_F(ObjectPoolTest, AResetThatThrowsDestroysTheObjectAndPassesTheErrorOn) {
  ThrowingReset& obj = ObjectPoolManager::Spawn<ThrowingReset>();
  EXPECT_EQ(ThrowingReset::live, 1);
  // The object is gone once the exception arrives, so a caller that catches it must not touch or
  // dispose the object again.
  EXPECT_THROW(obj.Dispose(), std::runtime_error);
  EXPECT_EQ(ThrowingReset::live, 0);
  EXPECT_EQ(Idle<ThrowingReset>(), 0);
}

}  // namespace
