#include "core/hash/MD5Utils.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/binary/Utf8Text.h"
#include "core/hash/Base64.h"
#include "core/hash/UrlFormEncoding.h"
#include "core/util/TextEncoding.h"

namespace {

struct MdContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextFree>;

// Incremental MD5 through OpenSSL's digest interface.
class Md5 {
 public:
  Md5() : m_ctx(EVP_MD_CTX_new()) {
    if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1)
      throw std::runtime_error("MD5 is not available");
  }
  void Update(const void* data, std::size_t size) {
    if (EVP_DigestUpdate(m_ctx.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
  }
  std::string HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_ctx.get(), digest, &length) != 1) throw std::runtime_error("MD5 final failed");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
      hex += digits[digest[i] >> 4];
      hex += digits[digest[i] & 15];
    }
    return hex;
  }

 private:
  MdContext m_ctx;
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

std::string OpenError(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) return "Could not find file '" + path + "'.";
  if (error == EACCES || error == EISDIR || error == EPERM) return "Access to the path '" + path + "' is denied.";
  return std::strerror(error);
}

std::string Md5OfFile(const std::string& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw std::runtime_error(OpenError(path, errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw std::runtime_error(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw std::runtime_error(OpenError(path, EISDIR));
  ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  Md5 md5;
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(MD5Utils::FileBlockSize);
  for (;;) {
    const ssize_t got = ::read(fd.get(), block.get(), MD5Utils::FileBlockSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::strerror(errno));
    }
    if (got == 0) break;
    md5.Update(block.get(), static_cast<std::size_t>(got));
  }
  return md5.HexDigest();
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
  return ValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::string MD5Utils::MDEncode(std::string_view value) {
  const std::u16string units = Utf8ToUtf16(value);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return GetMD5(BytesOf(bytes));
}

std::string MD5Utils::MD5File(const std::string& file) {
  try {
    return Md5OfFile(file);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("md5file() fail, error:") + error.what());
  }
}

std::string MD5Utils::GetMD5(std::span<const std::uint8_t> data) {
  Md5 md5;
  md5.Update(data.data(), data.size());
  return md5.HexDigest();
}

std::int64_t MD5Utils::GetFileLength(const std::string& dirPath) {
  struct stat info {};
  if (::stat(dirPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

std::string MD5Utils::ConvertToBase64String(std::string_view utf8String) {
  return base64::Encode(BytesOf(ValidUtf8(utf8String)));
}

std::string MD5Utils::ConvertToBaseUtf8String(std::string_view base64String) {
  return TextOf(base64::Decode(base64String));
}

std::vector<std::uint8_t> MD5Utils::GetBase64EncodedUtf8Bytes(std::span<const std::uint8_t> utf8Bytes) {
  const std::string text = base64::Encode(utf8Bytes);
  return {text.begin(), text.end()};
}

std::string MD5Utils::DecodeBase64Utf8Bytes(std::span<const std::uint8_t> base64Bytes) {
  const std::string text =
      ValidUtf8(std::string_view(reinterpret_cast<const char*>(base64Bytes.data()), base64Bytes.size()));
  return TextOf(base64::Decode(text));
}

std::optional<std::string> MD5Utils::URLEncode(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return url_form::Encode(*value);
}

std::optional<std::string> MD5Utils::URLDecode(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return url_form::Decode(*value);
}

void MD5Utils::CheckAndCreateVersion(const std::string&) {}
