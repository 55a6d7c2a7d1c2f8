#include "startup/version/EnByteUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::array<std::uint8_t, 5> kHeader = {'O', 'V', 'V', 'D', 1};
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kOverhead = kHeader.size() + kNonceBytes + kTagBytes;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

}  // namespace

std::optional<std::vector<std::uint8_t>> EnByteUtils::DecryptBytesCSharpToCSharp(std::span<const std::uint8_t> bytes) {
  return DecryptBytes(bytes, VersionCheckSettings::Current().documentKey);
}

std::optional<std::vector<std::uint8_t>> EnByteUtils::DecryptBytes(std::span<const std::uint8_t> bytes,
                                                                   const Key32& key) {
  if (bytes.size() < kOverhead || !std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) return std::nullopt;
  const auto nonce = bytes.subspan(kHeader.size(), kNonceBytes);
  const auto body = bytes.subspan(kHeader.size() + kNonceBytes, bytes.size() - kOverhead);
  const auto tag = bytes.last(kTagBytes);

  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  int length = 0;
  std::vector<std::uint8_t> plain(body.size());
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &length, kHeader.data(), static_cast<int>(kHeader.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &length, body.data(), static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                          const_cast<std::uint8_t*>(tag.data())) != 1) {
    return std::nullopt;
  }
  int finalLength = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &finalLength) != 1) return std::nullopt;
  plain.resize(static_cast<std::size_t>(length + finalLength));
  return plain;
}

std::vector<std::uint8_t> EnByteUtils::EncryptBytes(std::span<const std::uint8_t> plain, const Key32& key) {
  std::vector<std::uint8_t> out(kOverhead + plain.size());
  std::copy(kHeader.begin(), kHeader.end(), out.begin());
  std::uint8_t* nonce = out.data() + kHeader.size();
  if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1) throw std::runtime_error("no random nonce");

  CipherContext ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  int finalLength = 0;
  std::uint8_t* body = nonce + kNonceBytes;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &length, kHeader.data(), static_cast<int>(kHeader.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), body, &length, plain.data(), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), body + length, &finalLength) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          out.data() + out.size() - kTagBytes) != 1) {
    throw std::runtime_error("version document encryption failed");
  }
  return out;
}
