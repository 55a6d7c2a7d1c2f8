#pragma once
// Internal to engine/net: one curl easy handle attached to the client's multi handle, filling
// in its HttpRequest. A transfer exists only while attached; finishing in any way frees it.
#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/base/Result.h"

namespace engine {

class HttpRequest;
class CurlTransfer;

// The client's multi handle and the transfers currently attached to it.
struct CurlMulti {
  CURLM* handle = nullptr;
  std::unordered_set<CurlTransfer*> attached;
};

class CurlTransfer {
 public:
  CurlTransfer(HttpRequest& owner, CurlMulti& multi);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Configures the easy handle and attaches it; on failure says why.
  Status Start(const std::string& noProxy);
  // Reads the outcome of a finished transfer into the request; the caller then frees this.
  void Complete(CURLcode result);
  // The response code seen so far (0 before any response).
  long ResponseCodeSoFar() const;
  HttpRequest& owner() const { return owner_; }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  // At the end of a response's headers: picks where a 2xx body goes and checks its declared
  // length against the limit. False (with failure_ set) ends the transfer.
  bool HeadersDone();
  bool Fail(std::string why);
  void CloseBodyFile();
  // Empties the body file: its bytes cannot be resumed from.
  void DiscardBodyFile();
  std::string DescribeFailure(CURLcode result) const;
  // A body shorter than its declared length, in figures.
  std::string ShortBodyText() const;
  void Detach();

  HttpRequest& owner_;
  CurlMulti& multi_;
  CURL* easy_ = nullptr;
  bool attached_ = false;
  bool lengthKnown_ = false;
  std::string statusLine_;
  std::int64_t contentRangeStart_ = -1;  // first byte of a 206 answer, -1 when none
  std::uint64_t resumeFrom_ = 0;         // bytes the body file held when the request started
  bool toFile_ = false;                  // this response's body goes to the body file
  int fd_ = -1;
  std::string failure_;  // why the client itself ended the transfer
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
