#pragma once
// SHA-256 of bytes that arrive piece by piece (a download as it lands on disk).
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;

class StreamingSha256 {
 public:
  StreamingSha256();
  ~StreamingSha256();
  StreamingSha256(const StreamingSha256&) = delete;
  StreamingSha256& operator=(const StreamingSha256&) = delete;

  // Starts over with nothing hashed.
  void Reset();
  void Update(std::span<const std::uint8_t> bytes);
  // The digest of everything since the last Reset, 64 lower-case hexadecimal digits. Throws
  // std::runtime_error when the digest cannot be computed.
  std::string HexDigest() const;

 private:
  struct Free {
    void operator()(evp_md_ctx_st* context) const;
  };
  std::unique_ptr<evp_md_ctx_st, Free> context_;
};
