/*
 * Pins the contract of Result, which holds a value or an error text, and of Status, which holds
 * success or an error text. Both are asked with ok() or a bool conversion before they are read,
 * and reading the side that is not there throws std::logic_error. The tables run the same checks
 * over full and empty texts, and further tests cover moving and changing the held value.
 */
#include "engine/base/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using engine::Error;
using engine::Result;
using engine::Status;

// A text value and an error text must never be taken for each other.
TEST(Result, HoldsAValueOrAnErrorText) {
  struct Case {
    const char* name;
    Result<std::string> result;
    bool ok;
    std::string text;  // the value when ok, else the error
  };
  // The empty value and the empty error carry the same text, so only the stored kind can tell them
  // apart; a check for an empty error text would take the last case for a success.
  const Case cases[] = {
      {"value", Result<std::string>("payload"), true, "payload"},
      {"empty value", Result<std::string>(std::string()), true, ""},
      {"error", Error("Cannot read \"a\": 网络错误"), false, "Cannot read \"a\": 网络错误"},
      {"empty error", Error(""), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.ok(), c.ok);
    EXPECT_EQ(static_cast<bool>(c.result), c.ok);
    if (c.ok) {
      EXPECT_EQ(c.result.value(), c.text);
      EXPECT_EQ(*c.result, c.text);
      EXPECT_EQ(c.result->size(), c.text.size());
      EXPECT_THROW((void)c.result.error(), std::logic_error);
    } else {
      EXPECT_EQ(c.result.error(), c.text);
      EXPECT_THROW((void)c.result.value(), std::logic_error);
      // The operators are checked like value(), unlike those of std::optional, where reading an
      // empty one is undefined.
      EXPECT_THROW((void)*c.result, std::logic_error);
      EXPECT_THROW((void)c.result->size(), std::logic_error);
    }
  }
}

TEST(Result, ReadingAMissingValueNamesTheError) {
  const Result<int> failed = Error("disk full");
  try {
    (void)failed.value();
    FAIL() << "no throw";
  } catch (const std::logic_error& e) {
    // The exception carries the original error, so a forgotten ok() check still shows what went
    // wrong.
    EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos) << e.what();
  }
}

TEST(Result, CarriesMoveOnlyValues) {
  // The copy constructor must be truly absent for a move-only value. If it were declared and
  // failed only when used, the trait would report true and mislead generic code.
  static_assert(!std::is_copy_constructible_v<Result<std::unique_ptr<int>>>);
  static_assert(std::is_nothrow_move_constructible_v<Result<std::unique_ptr<int>>>);
  Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
  ASSERT_TRUE(made.ok());
  Result<std::unique_ptr<int>> moved = std::move(made);
  // value() on an rvalue has to give the pointer up by move; a const reference would not compile
  // here, since unique_ptr cannot be copied.
  std::unique_ptr<int> taken = std::move(moved).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 7);

  Result<std::unique_ptr<int>> failed = Error("none");
  // The moving overload needs its own check for a missing value.
  EXPECT_THROW((void)std::move(failed).value(), std::logic_error);
}

TEST(Result, ValueIsModifiableInPlace) {
  // Both operators give access to the stored vector and not to a copy: {1, 2} grows to {1, 2, 3},
  // then its first item becomes 9.
  Result<std::vector<int>> numbers = std::vector<int>{1, 2};
  numbers->push_back(3);
  (*numbers)[0] = 9;
  EXPECT_EQ(numbers.value(), (std::vector<int>{9, 2, 3}));
}

TEST(Status, IsOkOrAnErrorText) {
  struct Case {
    const char* name;
    Status status;
    bool ok;
    std::string error;
  };
  // A default Status is a success, and an error with no text is still an error.
  const Case cases[] = {
      {"default", Status(), true, ""},
      {"braces", Status{}, true, ""},
      {"error", Error("Staging folder already committed"), false, "Staging folder already committed"},
      {"empty error", Error(""), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.status.ok(), c.ok);
    EXPECT_EQ(static_cast<bool>(c.status), c.ok);
    if (c.ok) {
      // With no value to return, value() serves as a check that throws on failure.
      EXPECT_NO_THROW(c.status.value());
      EXPECT_THROW((void)c.status.error(), std::logic_error);
    } else {
      EXPECT_EQ(c.status.error(), c.error);
      EXPECT_THROW(c.status.value(), std::logic_error);
    }
  }
}

TEST(Status, KeepsItsErrorWhenMoved) {
  Status failed = Error("write failed");
  Status moved = std::move(failed);
  // Fatal, because error() on a successful Status would throw.
  ASSERT_FALSE(moved.ok());
  EXPECT_EQ(moved.error(), "write failed");
}

}  // namespace
