#include "startup/version/ArchiveSeal.h"

#include <openssl/evp.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Hex.h"

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextFree>;

constexpr std::size_t kSignatureBytes = 64;

std::string SignedMessage(std::string_view version, std::string_view sha256Hex) {
  std::string message = "ll.lib\n";
  message.append(version);
  message.push_back('\n');
  message.append(sha256Hex);
  return message;
}

bool ParseHex(std::string_view hex, std::uint8_t* out, std::size_t size) {
  if (hex.size() != size * 2) return false;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned value = 0;
    for (char c : hex.substr(2 * i, 2)) {
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else
        return false;  // lower case only: one spelling per digest
    }
    out[i] = static_cast<std::uint8_t>(value);
  }
  return true;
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

Key32 ArchiveSeal::PublicKeyOf(const Key32& privateKey) {
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  Key32 publicKey{};
  std::size_t length = publicKey.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != publicKey.size()) {
    throw std::runtime_error("Ed25519 key could not be read");
  }
  return publicKey;
}

ArchiveSeal ArchiveSeal::Create(std::span<const std::uint8_t> archive, std::string_view logicVersion,
                                const Key32& privateKey) {
  ArchiveSeal seal;
  seal.LogicVersion = std::string(logicVersion);
  const auto digest = Sha256Of(archive);
  seal.Sha256 = engine::HexText(digest);
  const std::string message = SignedMessage(seal.LogicVersion, seal.Sha256);

  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  MdContext ctx(EVP_MD_CTX_new());
  std::array<std::uint8_t, kSignatureBytes> signature{};
  std::size_t length = signature.size();
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      length != signature.size()) {
    throw std::runtime_error("archive signing failed");
  }
  seal.Signature = engine::HexText(signature);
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
  std::array<std::uint8_t, kSignatureBytes> signature{};
  if (!ParseHex(Signature, signature.data(), signature.size())) return engine::Error("archive signature is malformed");
  const std::string message = SignedMessage(LogicVersion, Sha256);
  Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  MdContext ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
    return engine::Error("archive signature does not verify with the player's public key");
  return {};
}
