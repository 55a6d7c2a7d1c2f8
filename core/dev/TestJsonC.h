#pragma once
// The developer test record that QuenloTest fills from JSON text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

struct TestJsonC {
  std::int32_t heroIdx = 0;
  std::vector<std::int32_t> items;
  std::vector<std::int32_t> recipes;

  // A JSON object; members that are absent keep their defaults, unknown ones are ignored. Text
  // that is not JSON, not an object, or has a member of the wrong type (or an integer outside 32
  // bits) is the error.
  static engine::Result<TestJsonC> FromJson(std::string_view json);
};
