#pragma once
// Internal to engine/net: one curl easy handle attached to the client's multi handle, filling
// in its HttpRequest. A transfer exists only while attached; finishing in any way frees it.
#include <curl/curl.h>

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
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
