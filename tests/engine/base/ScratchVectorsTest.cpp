#include <gtest/gtest.h>

#include "engine/base/ScratchVectors.h"

using engine::ScratchVectors;

// A returned list comes back empty with its capacity; a borrower nested inside another (a
// callback reaching the same walk) gets a list of its own, so neither sees the other's items.
TEST(ScratchVectorsTest, ReusesCapacityAndKeepsNestedBorrowersApart) {
  ScratchVectors<int> pool;
  const int* storage = nullptr;
  {
    auto outer = pool.Borrow();
    outer->assign(100, 7);
    storage = outer->data();
    {
      auto inner = pool.Borrow();
      EXPECT_TRUE(inner->empty());
      inner->push_back(1);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(outer->size(), 100u);
    EXPECT_EQ((*outer)[99], 7);
  }
  // Last returned, first lent: the big outer list serves the next borrower, cleared.
  auto again = pool.Borrow();
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 100u);
  EXPECT_EQ(again->data(), storage);
}
