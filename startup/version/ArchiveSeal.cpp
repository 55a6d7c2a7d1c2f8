#include "startup/version/ArchiveSeal.h"

#include <openssl/evp.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Hex.h"
#include "startup/version/Ed25519.h"

namespace {

std::string SignedMessage(std::string_view version, std::string_view sha256Hex) {
  std::string message = "ll.lib\n";
  message.append(version);
  message.push_back('\n');
  message.append(sha256Hex);
  return message;
}

}  // namespace

std::array<std::uint8_t, 32> Sha256Of(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

nlohmann::json ArchiveSeal::ToJson() const {
  return {{"LogicVersion", LogicVersion}, {"Sha256", Sha256}, {"Signature", Signature}};
}

std::optional<ArchiveSeal> ArchiveSeal::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  ArchiveSeal seal;
  for (auto [key, field] : {std::pair{"LogicVersion", &seal.LogicVersion}, std::pair{"Sha256", &seal.Sha256},
                            std::pair{"Signature", &seal.Signature}}) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_string()) return std::nullopt;
    *field = it->get<std::string>();
  }
  return seal;
}

Key32 ArchiveSeal::PublicKeyOf(const Key32& privateKey) { return Ed25519PublicKeyOf(privateKey); }

ArchiveSeal ArchiveSeal::Create(std::span<const std::uint8_t> archive, std::string_view logicVersion,
                                const Key32& privateKey) {
  ArchiveSeal seal;
  seal.LogicVersion = std::string(logicVersion);
  const auto digest = Sha256Of(archive);
  seal.Sha256 = engine::HexText(digest);
  const std::string message = SignedMessage(seal.LogicVersion, seal.Sha256);

  seal.Signature = SignEd25519Hex(message, privateKey, "archive signing failed");
  return seal;
}

engine::Status ArchiveSeal::Verify(std::span<const std::uint8_t> archive, std::string_view expectedVersion,
                                   const Key32& publicKey) const {
  if (LogicVersion != expectedVersion)
    return engine::Error("archive is signed for logic version " + LogicVersion + ", not " +
                         std::string(expectedVersion));
  const auto digest = Sha256Of(archive);
  return VerifyDigest(engine::HexText(digest), expectedVersion, publicKey);
}

engine::Status ArchiveSeal::VerifyDigest(std::string_view sha256Hex, std::string_view expectedVersion,
                                         const Key32& publicKey) const {
  if (LogicVersion != expectedVersion)
    return engine::Error("archive is signed for logic version " + LogicVersion + ", not " +
                         std::string(expectedVersion));
  if (sha256Hex != Sha256) return engine::Error("archive digest does not match the published SHA-256");
  if (!IsEd25519SignatureHex(Signature)) return engine::Error("archive signature is malformed");
  if (!VerifyEd25519Hex(SignedMessage(LogicVersion, Sha256), Signature, publicKey))
    return engine::Error("archive signature does not verify with the player's public key");
  return {};
}
