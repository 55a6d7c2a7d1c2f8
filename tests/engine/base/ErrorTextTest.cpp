/*
 * Checks how a thrown error becomes text. ErrorText reads an exception_ptr, while ErrorThrownBy
 * runs a callable and returns either nullopt or the text of what it threw. Values that are not
 * standard exceptions yield a fallback text, which the caller may supply.
 */
#include "engine/base/ErrorText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::ErrorText;
using engine::ErrorThrownBy;

TEST(ErrorTextTest, GivesWhatOfStandardErrorsAndTheCallersTextForAnythingElse) {
  EXPECT_EQ(ErrorText(std::make_exception_ptr(std::runtime_error("disk full"))), "disk full");
  EXPECT_EQ(ErrorText(std::make_exception_ptr(42)), "unknown error");
  EXPECT_EQ(ErrorText(std::make_exception_ptr(42), "odd value in a hook"), "odd value in a hook");
  // A null pointer holds nothing to rethrow, so it has to be answered with the fallback.
  EXPECT_EQ(ErrorText(nullptr), "unknown error");
}

TEST(ErrorTextTest, ErrorThrownByRunsTheHookOnceAndReportsOnlyAThrow) {
  int runs = 0;
  EXPECT_EQ(ErrorThrownBy([&] { ++runs; }), std::nullopt);
  EXPECT_EQ(ErrorThrownBy([&] {
              ++runs;
              throw std::logic_error("bad state");
            }),
            "bad state");
  EXPECT_EQ(ErrorThrownBy([] { throw 'x'; }, "hook threw"), "hook threw");
  // Only the first two hooks count, so 2 means each ran exactly once.
  EXPECT_EQ(runs, 2);
}

}  // namespace
