#include "startup/modules/EnTUtils.h"

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/util/TextEncoding.h"

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'O', 'V', 'M', 'C'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize + kNonceSize;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("模块解密失败: " + why); }

struct Settings {
  std::size_t chunkSize;
  int rounds;
};

Settings CheckedSettings() {
  if (EnTUtils::CreateOtherNum <= 0 || EnTUtils::CreateOtherNum > 16 * 1024 || EnTUtils::CreateOtherNum_Hard <= 0)
    Fail("cipher settings are not initialised");
  return {static_cast<std::size_t>(EnTUtils::CreateOtherNum) * 1024, EnTUtils::CreateOtherNum_Hard};
}

std::array<std::uint8_t, 32> DeriveKey(std::string_view password, std::span<const std::uint8_t> salt, int rounds) {
  if (password.empty()) Fail("empty key");
  std::array<std::uint8_t, 32> out{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        rounds, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    Fail("key derivation failed");
  return out;
}

// The key text's UTF-8 form, wiped when it goes.
class Utf8Key {
 public:
  explicit Utf8Key(std::u16string_view key) : text_(Utf16ToUtf8(key)) {}
  ~Utf8Key() { OPENSSL_cleanse(text_.data(), text_.size()); }
  Utf8Key(const Utf8Key&) = delete;
  Utf8Key& operator=(const Utf8Key&) = delete;
  std::string_view view() const { return text_; }

 private:
  std::string text_;
};

std::array<std::uint8_t, kNonceSize> ChunkNonce(std::span<const std::uint8_t> base, std::uint64_t index) {
  std::array<std::uint8_t, kNonceSize> nonce{};
  std::memcpy(nonce.data(), base.data(), kNonceSize);
  for (int i = 0; i < 8; ++i) nonce[kNonceSize - 1 - i] ^= static_cast<std::uint8_t>(index >> (8 * i));
  return nonce;
}

// Authenticated data of a chunk: the header, its index and whether it is the last.
std::vector<std::uint8_t> ChunkAad(std::span<const std::uint8_t> header, std::uint64_t index, bool last) {
  std::vector<std::uint8_t> aad(header.begin(), header.end());
  for (int i = 7; i >= 0; --i) aad.push_back(static_cast<std::uint8_t>(index >> (8 * i)));
  aad.push_back(last ? 1 : 0);
  return aad;
}

// Seals or opens one chunk; false when a tag does not verify.
bool RunChunk(bool encrypt, const std::array<std::uint8_t, 32>& key, std::span<const std::uint8_t> nonce,
              std::span<const std::uint8_t> aad, std::span<const std::uint8_t> in, std::uint8_t* out,
              std::uint8_t* tag) {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data(), encrypt) != 1 ||
      EVP_CipherUpdate(ctx.get(), nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1)
    return false;
  if (!in.empty() && EVP_CipherUpdate(ctx.get(), out, &length, in.data(), static_cast<int>(in.size())) != 1)
    return false;
  if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1) return false;
  if (EVP_CipherFinal_ex(ctx.get(), out + in.size(), &length) != 1) return false;
  return !encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
}

}  // namespace

std::vector<std::uint8_t> EnTUtils::EncryptBytes(std::span<const std::uint8_t> plain, std::u16string_view key) {
  return EncryptBytes(plain, Utf8Key(key).view());
}

std::vector<std::uint8_t> EnTUtils::DecryptBytes(std::span<const std::uint8_t> bytes, std::u16string_view key) {
  return DecryptBytes(bytes, Utf8Key(key).view());
}

std::vector<std::uint8_t> EnTUtils::EncryptBytes(std::span<const std::uint8_t> plain, std::string_view key) {
  Settings settings = CheckedSettings();
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  out.push_back(kVersion);
  out.resize(kHeaderSize);
  if (RAND_bytes(out.data() + kMagic.size() + 1, kSaltSize + kNonceSize) != 1) Fail("no random bytes");
  const std::vector<std::uint8_t> header(out.begin(), out.end());
  std::span<const std::uint8_t> salt(header.data() + kMagic.size() + 1, kSaltSize);
  std::span<const std::uint8_t> nonceBase(salt.data() + kSaltSize, kNonceSize);
  auto aesKey = DeriveKey(key, salt, settings.rounds);
  std::uint64_t index = 0;
  std::size_t offset = 0;
  do {
    std::size_t size = std::min(settings.chunkSize, plain.size() - offset);
    bool last = offset + size == plain.size();
    std::size_t at = out.size();
    out.resize(at + size + kTagSize);
    auto nonce = ChunkNonce(nonceBase, index);
    if (!RunChunk(true, aesKey, nonce, ChunkAad(header, index, last), plain.subspan(offset, size), out.data() + at,
                  out.data() + at + size))
      Fail("encryption failed");
    offset += size;
    ++index;
  } while (offset < plain.size());
  OPENSSL_cleanse(aesKey.data(), aesKey.size());
  return out;
}

std::vector<std::uint8_t> EnTUtils::DecryptBytes(std::span<const std::uint8_t> bytes, std::string_view key) {
  Settings settings = CheckedSettings();
  if (bytes.size() < kHeaderSize + kTagSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
      bytes[kMagic.size()] != kVersion)
    Fail("not a module cipher text");
  std::span<const std::uint8_t> header = bytes.first(kHeaderSize);
  std::span<const std::uint8_t> salt = header.subspan(kMagic.size() + 1, kSaltSize);
  std::span<const std::uint8_t> nonceBase = header.subspan(kMagic.size() + 1 + kSaltSize, kNonceSize);
  auto aesKey = DeriveKey(key, salt, settings.rounds);
  std::vector<std::uint8_t> plain;
  std::span<const std::uint8_t> body = bytes.subspan(kHeaderSize);
  plain.resize(body.size());
  std::size_t produced = 0;
  std::uint64_t index = 0;
  bool ok = true;
  while (ok) {
    std::size_t sealed = std::min(settings.chunkSize + kTagSize, body.size());
    if (sealed < kTagSize) {
      ok = false;
      break;
    }
    bool last = sealed == body.size();
    std::size_t size = sealed - kTagSize;
    std::array<std::uint8_t, kTagSize> tag;
    std::memcpy(tag.data(), body.data() + size, kTagSize);
    auto nonce = ChunkNonce(nonceBase, index);
    ok = RunChunk(false, aesKey, nonce, ChunkAad(header, index, last), body.first(size), plain.data() + produced,
                  tag.data());
    produced += size;
    body = body.subspan(sealed);
    ++index;
    if (last) break;
  }
  OPENSSL_cleanse(aesKey.data(), aesKey.size());
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    Fail("wrong key or damaged module");
  }
  plain.resize(produced);
  return plain;
}
