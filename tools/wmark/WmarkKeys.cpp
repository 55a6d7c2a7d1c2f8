#include "tools/wmark/WmarkKeys.h"

#include <openssl/crypto.h>

#include "engine/base/FileRead.h"
#include "watermark/WatermarkSettings.h"

namespace wmark {

namespace {

constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

std::optional<std::string> ReadKeyFile(const std::string& path, const char* what, std::string& error) {
  // Only a regular file of bounded size: a FIFO or a device would hang or never end.
  engine::FileRead read = engine::ReadWholeFile(path, kMaxKeyFileBytes);
  if (!read) {
    switch (read.status) {
      case engine::FileReadStatus::NotRegular:
        error = std::string("the ") + what + " file \"" + path + "\" is not a regular file";
        break;
      case engine::FileReadStatus::TooLarge:
        error = std::string("the ") + what + " file \"" + path + "\" is larger than 64 KiB";
        break;
      case engine::FileReadStatus::Missing:
        error = std::string("cannot open the ") + what + " file \"" + path + "\"";
        break;
      default:
        error = std::string("cannot read the ") + what + " file \"" + path + "\"";
        break;
    }
    return std::nullopt;
  }
  std::string bytes = std::move(read.bytes);
  if (bytes.ends_with("\r\n"))
    bytes.resize(bytes.size() - 2);
  else if (bytes.ends_with('\n'))
    bytes.pop_back();
  if (bytes.empty()) {
    error = std::string("the ") + what + " file \"" + path + "\" is empty";
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> FromEnvironment(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment ? environment(name) : nullptr;
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

Keys::~Keys() {
  OPENSSL_cleanse(carrierKey.data(), carrierKey.size());
  OPENSSL_cleanse(serverSecret.data(), serverSecret.size());
}

LoadedKeys LoadKeys(const Options& options, const EnvironmentLookup& environment) {
  LoadedKeys loaded;
  Keys keys;
  std::optional<std::string> carrier;
  if (options.keyFile) {
    carrier = ReadKeyFile(*options.keyFile, "carrier key", loaded.error);
    if (!carrier) return loaded;
  } else {
    carrier = FromEnvironment(environment, "WATERMARK_CARRIER_KEY");
  }
  keys.carrierKey =
      carrier ? std::move(*carrier) : std::string(Orvane::WaterMark::WatermarkSettings::DefaultCarrierKey());

  std::optional<std::string> secret;
  if (options.secretFile) {
    secret = ReadKeyFile(*options.secretFile, "server secret", loaded.error);
    if (!secret) return loaded;
  } else {
    secret = FromEnvironment(environment, "WATERMARK_SERVER_SECRET");
  }
  if (secret) {
    keys.serverSecret.assign(secret->begin(), secret->end());
    OPENSSL_cleanse(secret->data(), secret->size());
  }
  loaded.keys = std::move(keys);
  return loaded;
}

}  // namespace wmark
