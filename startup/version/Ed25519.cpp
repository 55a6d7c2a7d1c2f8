#include "startup/version/Ed25519.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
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
using Signature = std::array<std::uint8_t, kSignatureBytes>;

// Lower case only: one spelling per signature.
bool ParseSignatureHex(std::string_view hex, Signature& out) {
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

std::string SignEd25519Hex(std::string_view message, const Key32& privateKey, const char* failure) {
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  MdContext ctx(EVP_MD_CTX_new());
  Signature signature{};
  std::size_t length = signature.size();
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      length != signature.size()) {
    throw std::runtime_error(failure);
  }
  return engine::HexText(signature);
}

bool IsEd25519SignatureHex(std::string_view signatureHex) {
  Signature signature{};
  return ParseSignatureHex(signatureHex, signature);
}

bool VerifyEd25519Hex(std::string_view message, std::string_view signatureHex, const Key32& publicKey) {
  Signature signature{};
  if (!ParseSignatureHex(signatureHex, signature)) return false;
  Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  MdContext ctx(EVP_MD_CTX_new());
  return key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

Key32 Ed25519PublicKeyOf(const Key32& privateKey) {
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  Key32 publicKey{};
  std::size_t length = publicKey.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != publicKey.size()) {
    throw std::runtime_error("Ed25519 key could not be read");
  }
  return publicKey;
}
