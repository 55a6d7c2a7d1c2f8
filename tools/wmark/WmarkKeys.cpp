/*
 * Gathers the carrier key and the server secret into one Keys object that wipes them when it is
 * destroyed. Each is looked up separately, from its named file or else from the environment, and
 * the first file error ends the load. With neither source, the carrier key falls back to the
 * built-in one and the secret stays empty.
 */
#include "tools/wmark/WmarkKeys.h"

#include <openssl/crypto.h>

#include "engine/base/FileRead.h"
#include "watermark/WatermarkSettings.h"

namespace wmark {

namespace {

// The "larger than 64 KiB" message below repeats this limit in words; change both together.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

engine::Result<std::string> ReadKeyFile(const std::string& path, const char* what) {
  // Only a regular file of bounded size: a FIFO or a device would hang or never end.
  engine::FileRead read = engine::ReadWholeFile(path, kMaxKeyFileBytes);
  switch (read.status) {
    case engine::FileReadStatus::Ok:
      break;
    case engine::FileReadStatus::NotRegular:
      return engine::Error(std::string("the ") + what + " file \"" + path + "\" is not a regular file");
    case engine::FileReadStatus::TooLarge:
      return engine::Error(std::string("the ") + what + " file \"" + path + "\" is larger than 64 KiB");
    case engine::FileReadStatus::Missing:
      return engine::Error(std::string("cannot open the ") + what + " file \"" + path + "\"");
    default:
      return engine::Error(std::string("cannot read the ") + what + " file \"" + path + "\"");
  }
  std::string bytes = std::move(read.bytes);
  // "\r\n" is tested first because it also ends in "\n": "abc\r\n" becomes "abc", while "abc\n\n"
  // loses one break and keeps the other as a key byte.
  if (bytes.ends_with("\r\n"))
    bytes.resize(bytes.size() - 2);
  else if (bytes.ends_with('\n'))
    bytes.pop_back();
  // Tested after the trim, so a file holding just a line break counts as empty too.
  if (bytes.empty()) {
    return engine::Error(std::string("the ") + what + " file \"" + path + "\" is empty");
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
  // OPENSSL_cleanse rather than a plain fill, which the compiler may drop for memory about to be
  // freed.
  OPENSSL_cleanse(carrierKey.data(), carrierKey.size());
  OPENSSL_cleanse(serverSecret.data(), serverSecret.size());
}

engine::Result<Keys> LoadKeys(const Options& options, const EnvironmentLookup& environment) {
  Keys keys;
  std::optional<std::string> carrier;
  // A named file that fails is an error even when the environment variable is set; there is no
  // fallback.
  if (options.keyFile) {
    auto read = ReadKeyFile(*options.keyFile, "carrier key");
    if (!read) return engine::Error(read.error());
    carrier = std::move(read).value();
  } else {
    carrier = FromEnvironment(environment, "WATERMARK_CARRIER_KEY");
  }
  keys.carrierKey =
      carrier ? std::move(*carrier) : std::string(Orvane::WaterMark::WatermarkSettings::DefaultCarrierKey());

  std::optional<std::string> secret;
  if (options.secretFile) {
    auto read = ReadKeyFile(*options.secretFile, "server secret");
    if (!read) return engine::Error(read.error());
    secret = std::move(read).value();
  } else {
    secret = FromEnvironment(environment, "WATERMARK_SERVER_SECRET");
  }
  if (secret) {
    keys.serverSecret.assign(secret->begin(), secret->end());
    // The bytes were copied into the vector, and ~Keys does not reach this text, so it is wiped
    // here.
    OPENSSL_cleanse(secret->data(), secret->size());
  }
  return keys;
}

}  // namespace wmark
