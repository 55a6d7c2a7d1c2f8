#include "startup/version/VersionCheckSettings.h"

#include <fstream>
#include <iterator>

#include "engine/loop/Player.h"
#include "startup/version/VersionCheckDefaults.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseKeyHex(std::string_view hex, Key32& out) {
  if (hex.size() != out.size() * 2) return false;
  Key32 bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = HexDigit(hex[2 * i]);
    const int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = bytes;
  return true;
}

std::string ToHex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 15]);
  }
  return text;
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return engine::Error("cannot read key file " + path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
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
