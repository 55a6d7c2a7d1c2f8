#include "watermark/WatermarkPayloadAuth.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "watermark/WatermarkArgumentException.h"

namespace Orvane::WaterMark {

namespace {

struct MacDeleter {
  void operator()(EVP_MAC* mac) const noexcept { EVP_MAC_free(mac); }
};
struct MacContextDeleter {
  void operator()(EVP_MAC_CTX* context) const noexcept { EVP_MAC_CTX_free(context); }
};

[[noreturn]] void ThrowHmacFailed() { throw std::runtime_error(std::string(WatermarkMessages::HmacFailed)); }

// The HMAC implementation, fetched once; EVP_MAC objects may be shared between threads.
EVP_MAC* HmacAlgorithm() {
  static const std::unique_ptr<EVP_MAC, MacDeleter> mac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr));
  if (!mac) ThrowHmacFailed();
  return mac.get();
}

}  // namespace

WatermarkPayloadAuth::Tag WatermarkPayloadAuth::Generate(std::span<const std::uint8_t> serverSecret,
                                                         std::uint8_t version, std::uint8_t flags,
                                                         std::uint64_t recordId) {
  if (serverSecret.empty()) {
    throw WatermarkArgumentException("serverSecret", std::string(WatermarkMessages::ServerSecretEmpty));
  }
  std::array<std::uint8_t, MessageBytes> message{};
  message[0] = version;
  message[1] = flags;
  WatermarkPayload::WriteUInt64BigEndian(message, WatermarkPayload::RecordIdOffset, recordId);

  // The context is released on every path, also when hashing fails.
  const std::unique_ptr<EVP_MAC_CTX, MacContextDeleter> context(EVP_MAC_CTX_new(HmacAlgorithm()));
  if (!context) ThrowHmacFailed();
  char digest[] = "SHA256";
  const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                   OSSL_PARAM_construct_end()};
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  std::size_t macLength = 0;
  const bool ok = EVP_MAC_init(context.get(), serverSecret.data(), serverSecret.size(), parameters) == 1 &&
                  EVP_MAC_update(context.get(), message.data(), message.size()) == 1 &&
                  EVP_MAC_final(context.get(), mac.data(), &macLength, mac.size()) == 1 && macLength == 32;
  Tag tag{};
  if (ok) std::copy(mac.begin(), mac.begin() + TagBytes, tag.begin());
  OPENSSL_cleanse(mac.data(), mac.size());
  if (!ok) ThrowHmacFailed();
  return tag;
}

bool WatermarkPayloadAuth::Verify(std::span<const std::uint8_t> serverSecret, const WatermarkPayload& payload) {
  const Tag expected = Generate(serverSecret, payload.Version(), payload.Flags(), payload.RecordId());
  return CRYPTO_memcmp(expected.data(), payload.AuthTag().data(), TagBytes) == 0;
}

}  // namespace Orvane::WaterMark
