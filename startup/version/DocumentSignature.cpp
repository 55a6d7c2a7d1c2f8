#include "startup/version/DocumentSignature.h"
#include "engine/base/Hex.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

constexpr std::size_t kSignatureBytes = 64;

bool ParseSignatureHex(std::string_view hex, std::array<std::uint8_t, kSignatureBytes>& out) {
  if (hex.size() != out.size() * 2) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned value = 0;
    for (char c : hex.substr(2 * i, 2)) {
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else {
        return false;
      }
    }
    out[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

}  // namespace

std::string DocumentSignedMessage(std::uint64_t publication, std::string_view logicVersion,
                                  const std::map<std::string, std::string>& verJump,
                                  const std::optional<ArchiveSeal>& seal) {
  // A JSON object of a std::map dumps its keys in order: one spelling on both sides.
  const std::string jumps = nlohmann::json(verJump).dump();
  std::string message = "AppInfo.html\n" + std::to_string(publication) + "\n";
  message.append(logicVersion);
  message += "\n" + jumps + "\n" + (seal ? seal->Sha256 : "") + "\n" + (seal ? seal->Signature : "");
  return message;
}

std::string SignDocument(std::string_view message, const Key32& privateKey) {
  std::unique_ptr<EVP_PKEY, PkeyFree> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  std::unique_ptr<EVP_MD_CTX, MdContextFree> ctx(EVP_MD_CTX_new());
  std::array<std::uint8_t, kSignatureBytes> signature{};
  std::size_t length = signature.size();
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      length != signature.size()) {
    throw std::runtime_error("document signing failed");
  }
  return engine::HexText(signature);
}

bool VerifyDocumentSignature(std::string_view message, std::string_view signatureHex, const Key32& publicKey) {
  std::array<std::uint8_t, kSignatureBytes> signature{};
  if (!ParseSignatureHex(signatureHex, signature)) return false;
  std::unique_ptr<EVP_PKEY, PkeyFree> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  std::unique_ptr<EVP_MD_CTX, MdContextFree> ctx(EVP_MD_CTX_new());
  return key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}
