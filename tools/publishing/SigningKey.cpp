/*
 * Keeps a publisher's signing key on disk as hexadecimal text and turns it back into raw bytes.
 * Loading either parses the existing key file or makes a random key, stores it and derives the
 * public key file from it. Files are created exclusively, so of two publishers starting together
 * one wins and the other goes back to load the winner's key.
 */
#include "tools/publishing/SigningKey.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/base/Hex.h"
#include "startup/version/ArchiveSeal.h"

namespace publishing {

namespace fs = std::filesystem;

namespace {

void WriteExclusive(const fs::path& path, const std::string& text, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
  // A short write counts as a failure, and the file is then unlinked, so no truncated key stays
  // behind for a later load to reject.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(path.c_str());
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

Key32 NewSigningKey() {
  Key32 key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("no random signing key");
  return key;
}

Key32 LoadOrCreateSigningKey(const fs::path& keyDir, bool& created) {
  created = false;
  const fs::path keyPath = keyDir / kSigningKeyFile;
  std::error_code ec;
  if (!fs::exists(keyPath, ec)) {
    fs::create_directories(keyDir, ec);
    if (ec) throw std::runtime_error("cannot create the key folder " + keyDir.string() + ": " + ec.message());
    fs::permissions(keyDir, fs::perms::owner_all, fs::perm_options::replace, ec);
    Key32 key = NewSigningKey();
    std::string hex = engine::HexText(key);
    try {
      WriteExclusive(keyPath, hex + "\n", 0600);
    } catch (const std::runtime_error&) {
      OPENSSL_cleanse(hex.data(), hex.size());
      // A failed write has already removed its own file, so a key present now came from elsewhere;
      // without one the error is passed on.
      if (!fs::exists(keyPath, ec)) throw;
      return LoadOrCreateSigningKey(keyDir, created);  // another publisher made it first
    }
    OPENSSL_cleanse(hex.data(), hex.size());
    const Key32 publicKey = ArchiveSeal::PublicKeyOf(key);
    // WriteExclusive refuses an existing file, so a public key left from an earlier private key
    // has to go first.
    fs::remove(keyDir / kPublicKeyFile, ec);
    WriteExclusive(keyDir / kPublicKeyFile, engine::HexText(publicKey) + "\n", 0644);
    created = true;
    return key;
  }
  auto read = ReadKeyHexFile(keyPath.string());
  if (!read) throw std::runtime_error(read.error());
  std::string hex = std::move(read).value();
  Key32 key{};
  const bool ok = ParseKeyHex(hex, key);
  OPENSSL_cleanse(hex.data(), hex.size());
  if (!ok) throw std::runtime_error(keyPath.string() + " is not a key of 64 hexadecimal digits");
  return key;
}

bool SigningKeyReadableByOthers(const fs::path& keyDir) {
  struct stat info {};
  // Mode 0640 leaves 0040 under the mask and gives true, 0600 leaves nothing; a key file that
  // cannot be examined gives false.
  return ::stat((keyDir / kSigningKeyFile).c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

}  // namespace publishing
