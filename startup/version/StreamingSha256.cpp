#include "startup/version/StreamingSha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "engine/base/Hex.h"
#include "startup/version/VersionCheckSettings.h"

void StreamingSha256::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

StreamingSha256::StreamingSha256() : context_(EVP_MD_CTX_new()) { Reset(); }

StreamingSha256::~StreamingSha256() = default;

void StreamingSha256::Reset() {
  if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
}

void StreamingSha256::Update(std::span<const std::uint8_t> bytes) {
  if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) throw std::runtime_error("SHA-256 failed");
}

std::string StreamingSha256::HexDigest() const {
  // Finishing a copy leaves this one able to go on.
  std::unique_ptr<evp_md_ctx_st, Free> copy(EVP_MD_CTX_new());
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (!copy || EVP_MD_CTX_copy_ex(copy.get(), context_.get()) != 1 ||
      EVP_DigestFinal_ex(copy.get(), digest.data(), &length) != 1 || length != digest.size()) {
    throw std::runtime_error("SHA-256 failed");
  }
  return engine::HexText(digest);
}
