#pragma once
// Where wmark takes its keys from: the carrier key from WATERMARK_CARRIER_KEY or --key-file, the
// server secret from WATERMARK_SERVER_SECRET or --secret-file. A named file wins over the
// environment; an unset or empty variable counts as absent. Key texts are never printed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "tools/wmark/WmarkOptions.h"

namespace wmark {

struct Keys {
  std::string carrierKey;                  // the built-in key when none was given
  std::vector<std::uint8_t> serverSecret;  // empty: none
  Keys() = default;
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;
  Keys(Keys&&) = default;
  Keys& operator=(Keys&&) = default;
  ~Keys();  // wipes both
};

using EnvironmentLookup = std::function<const char*(const char* name)>;

// Files hold the key bytes; one trailing line break ("\n" or "\r\n") is dropped, since editors add
// one. A named file that cannot be read or is empty is an error.
engine::Result<Keys> LoadKeys(const Options& options, const EnvironmentLookup& environment);

}  // namespace wmark
