#pragma once
// What the version service publishes for a module archive so that the player can tell it is the
// studio's archive for that logic version: the archive's SHA-256 and an Ed25519 signature over
// "ll.lib\n{logic version}\n{sha-256 hex}". Binding the version stops an old archive from being
// replayed as a newer one.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Result.h"
#include "startup/version/VersionCheckSettings.h"

struct ArchiveSeal {
  std::string LogicVersion;  // the float's text form, as the version folders are named
  std::string Sha256;        // 64 lower-case hexadecimal digits
  std::string Signature;     // 128 lower-case hexadecimal digits

  nlohmann::json ToJson() const;
  // Nothing when the value is not an object of three texts.
  static std::optional<ArchiveSeal> FromJson(const nlohmann::json& value);

  // Seals `archive` for `logicVersion` with the raw 32-byte Ed25519 private key. Throws
  // std::runtime_error when signing fails.
  static ArchiveSeal Create(std::span<const std::uint8_t> archive, std::string_view logicVersion,
                            const Key32& privateKey);
  // The raw public key of a raw private key.
  static Key32 PublicKeyOf(const Key32& privateKey);

  // True when `archive` is what this seal signs for `expectedVersion` under `publicKey`;
  // otherwise the error says which check failed (version, digest or signature).
  engine::Status Verify(std::span<const std::uint8_t> archive, std::string_view expectedVersion,
                        const Key32& publicKey) const;
  // As Verify, for an archive whose SHA-256 (lower-case hexadecimal) was computed as it arrived.
  engine::Status VerifyDigest(std::string_view sha256Hex, std::string_view expectedVersion,
                              const Key32& publicKey) const;
};

std::array<std::uint8_t, 32> Sha256Of(std::span<const std::uint8_t> bytes);
