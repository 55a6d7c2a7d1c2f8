// libFuzzer target for the developer JSON record's reader (TestJsonC::FromJson): arbitrary text
// must give a record or an error, never a crash or anything thrown, and a record it accepts must
// read back the same from its own JSON form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/dev/TestJsonC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Result<TestJsonC> parsed = TestJsonC::FromJson(text);
  if (!parsed) return 0;
  const nlohmann::json again = {{"heroIdx", parsed->heroIdx}, {"items", parsed->items}, {"recipes", parsed->recipes}};
  engine::Result<TestJsonC> reread = TestJsonC::FromJson(again.dump());
  if (!reread || reread->heroIdx != parsed->heroIdx || reread->items != parsed->items ||
      reread->recipes != parsed->recipes)
    std::abort();
  return 0;
}
