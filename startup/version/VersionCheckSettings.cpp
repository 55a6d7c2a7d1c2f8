#include "startup/version/VersionCheckSettings.h"

#include <openssl/crypto.h>

#include <cstdint>

#include "engine/base/FileRead.h"
#include "engine/base/Hex.h"
#include "engine/loop/Player.h"
#include "startup/version/VersionCheckDefaults.h"

bool ParseKeyHex(std::string_view hex, Key32& out) {
  if (hex.size() != out.size() * 2) return false;
  Key32 bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = engine::HexDigitValue(hex[2 * i]);
    const int lo = engine::HexDigitValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = bytes;
  return true;
}

VersionCheckSettings::VersionCheckSettings() {
  // The defaults are compile-time texts checked by the tests; a bad one would fail every check.
  ParseKeyHex(version_check_defaults::kDocumentKeyHex, documentKey);
  ParseKeyHex(version_check_defaults::kArchivePublicKeyHex, archivePublicKey);
}

VersionCheckSettings::VersionCheckSettings(engine::Player&) : VersionCheckSettings() {}

const VersionCheckSettings& VersionCheckSettings::Current() {
  if (engine::Player* player = engine::Player::Current()) return player->Service<VersionCheckSettings>();
  static const VersionCheckSettings defaults;
  return defaults;
}

engine::Status VersionCheckSettings::SetDocumentKeyHex(std::string_view hex) {
  if (ParseKeyHex(hex, documentKey)) return {};
  return engine::Error("version document key must be 64 hexadecimal digits");
}

engine::Status VersionCheckSettings::SetArchivePublicKeyHex(std::string_view hex) {
  if (ParseKeyHex(hex, archivePublicKey)) return {};
  return engine::Error("archive public key must be 64 hexadecimal digits (a raw Ed25519 public key)");
}

engine::Result<std::string> ReadKeyHexFile(const std::string& path) {
  // A key file holds 64 digits and a line end; a FIFO or a device would hang or never end.
  constexpr std::uint64_t kMaxKeyFileBytes = 4096;
  engine::FileRead read = engine::ReadWholeFile(path, kMaxKeyFileBytes);
  if (read.status == engine::FileReadStatus::NotRegular)
    return engine::Error("key file " + path + " is not a regular file");
  if (read.status == engine::FileReadStatus::TooLarge)
    return engine::Error("key file " + path + " is larger than 4 KiB");
  if (!read) return engine::Error("cannot read key file " + path);
  const std::string& text = read.bytes;
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  std::string hex = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  OPENSSL_cleanse(read.bytes.data(), read.bytes.size());
  return hex;
}

std::optional<engine::Status> VersionCheckSettings::ApplyFlag(std::string_view flag, std::string_view value) {
  // The document key is secret, so it only comes from a file: command lines are visible to
  // every user of the machine. The archive key is public.
  if (flag == "--version-document-key-file") {
    const auto hex = ReadKeyHexFile(std::string(value));
    if (!hex) return engine::Status(engine::Error(hex.error()));
    return SetDocumentKeyHex(*hex);
  }
  if (flag == "--archive-public-key-file") {
    const auto hex = ReadKeyHexFile(std::string(value));
    if (!hex) return engine::Status(engine::Error(hex.error()));
    return SetArchivePublicKeyHex(*hex);
  }
  if (flag == "--archive-public-key") return SetArchivePublicKeyHex(value);
  return std::nullopt;
}
