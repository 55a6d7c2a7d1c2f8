#include "startup/modules/AesEcb.h"

#include <memory>
#include <string>

#include <openssl/evp.h>

#include "engine/base/Debug.h"

namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<ByteArray> Run(bool encrypt, std::span<const std::uint8_t> bytes, std::string_view key) {
  const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                             : key.size() == 32 ? EVP_aes_256_ecb()
                                                : nullptr;
  if (!cipher) {
    engine::Debug::LogError("AES: the key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    return std::nullopt;
  }
  if (bytes.size() % 16 != 0) {
    engine::Debug::LogError("AES: the data is not a whole number of blocks (" + std::to_string(bytes.size()) +
                            " bytes)");
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  ByteArray out(bytes.size());
  int length = 0, tail = 0;
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                     nullptr, encrypt) == 1;
  ok = ok && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
  ok = ok && (bytes.empty() ||
              EVP_CipherUpdate(ctx.get(), out.data(), &length, bytes.data(), static_cast<int>(bytes.size())) == 1);
  ok = ok && EVP_CipherFinal_ex(ctx.get(), out.data() + length, &tail) == 1;
  if (!ok) {
    engine::Debug::LogError("AES: the cipher failed");
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<ByteArray> AesEcb::Decrypt(std::span<const std::uint8_t> bytes, std::string_view key) {
  return Run(false, bytes, key);
}

std::optional<ByteArray> AesEcb::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key) {
  return Run(true, bytes, key);
}
