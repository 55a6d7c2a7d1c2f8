// libFuzzer target for composite format strings: arbitrary format texts against a fixed set of
// arguments of every kind. A malformed text must raise FormatException and nothing else; a
// well-formed one must give a result.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string_view>

#include "core/log/StringFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view format(reinterpret_cast<const char*>(data), size);
  const ObjectText args[] = {ObjectText(),
                             ObjectText("text"),
                             ObjectText(std::int64_t{-1234567}),
                             ObjectText(std::numeric_limits<std::int64_t>::min()),
                             ObjectText(std::numeric_limits<std::uint64_t>::max()),
                             ObjectText(3.25),
                             ObjectText(std::numeric_limits<double>::quiet_NaN()),
                             ObjectText(-std::numeric_limits<float>::infinity()),
                             ObjectText(1e300),
                             ObjectText(true)};
  try {
    (void)StringFormat::Format(format, args);
  } catch (const FormatException&) {
  } catch (const std::exception& error) {
    std::fprintf(stderr, "format raised something other than FormatException: %s\n", error.what());
    std::abort();
  }
  return 0;
}
