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

bool VersionCheckSettings::SetDocumentKeyHex(std::string_view hex, std::string& error) {
  if (ParseKeyHex(hex, documentKey)) return true;
  error = "version document key must be 64 hexadecimal digits";
  return false;
}

bool VersionCheckSettings::SetArchivePublicKeyHex(std::string_view hex, std::string& error) {
  if (ParseKeyHex(hex, archivePublicKey)) return true;
  error = "archive public key must be 64 hexadecimal digits (a raw Ed25519 public key)";
  return false;
}

bool ReadKeyHexFile(const std::string& path, std::string& hex, std::string& error) {
  // A key file holds 64 digits and a line end; a FIFO or a device would hang or never end.
  constexpr std::uint64_t kMaxKeyFileBytes = 4096;
  engine::FileRead read = engine::ReadWholeFile(path, kMaxKeyFileBytes);
  if (!read) {
    if (read.status == engine::FileReadStatus::NotRegular)
      error = "key file " + path + " is not a regular file";
    else if (read.status == engine::FileReadStatus::TooLarge)
      error = "key file " + path + " is larger than 4 KiB";
    else
      error = "cannot read key file " + path;
    return false;
  }
  const std::string& text = read.bytes;
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  hex = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  OPENSSL_cleanse(read.bytes.data(), read.bytes.size());
  return true;
}

bool VersionCheckSettings::ApplyFlag(std::string_view flag, std::string_view value, std::string& error, bool& ok) {
  // The document key is secret, so it only comes from a file: command lines are visible to
  // every user of the machine. The archive key is public.
  std::string hex;
  if (flag == "--version-document-key-file") {
    ok = ReadKeyHexFile(std::string(value), hex, error) && SetDocumentKeyHex(hex, error);
    return true;
  }
  if (flag == "--archive-public-key-file") {
    ok = ReadKeyHexFile(std::string(value), hex, error) && SetArchivePublicKeyHex(hex, error);
    return true;
  }
  if (flag == "--archive-public-key") {
    ok = SetArchivePublicKeyHex(value, error);
    return true;
  }
  return false;
}
