#pragma once
// One HTTP GET and its outcome. The state is shared: the frame loop's client fills it in
// while a step routine or sequence watches isDone(); the transfer itself belongs to the
// HttpRequestHandle that started it and ends when that handle is dropped.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/BodyAllocator.h"
#include "engine/net/HttpGetOptions.h"

namespace engine {

class CurlTransfer;
class HttpClient;
class HttpRequestHandle;

enum class HttpRequestState { Pending, Done };

// How a request ended, in the platform's web-request terms.
enum class HttpRequestResult {
  InProgress,           // not done yet
  Success,              // a complete 1xx-3xx response
  ConnectionError,      // refused, unreachable, time-out, cut short, aborted
  ProtocolError,        // the server answered with 4xx/5xx
  DataProcessingError,  // the body could not be kept (out of memory)
};

class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  int timeoutSeconds() const { return timeoutSeconds_; }
  const HttpGetOptions& options() const { return options_; }
  HttpRequestState state() const { return state_; }
  bool isDone() const { return state_ == HttpRequestState::Done; }
  // True only for a complete 1xx-3xx response; meaningful once done.
  bool succeeded() const { return result_ == HttpRequestResult::Success; }
  HttpRequestResult result() const { return result_; }
  bool isAborted() const { return aborted_; }
  // The last HTTP status received, 0 when no response arrived.
  long responseCode() const { return responseCode_; }
  // Empty on success; otherwise says what went wrong (time-out, refused, cut short, HTTP status).
  const std::string& error() const { return error_; }

  // The body. A transport failure (time-out, cut short, refused) leaves it empty so partial
  // data can never pass for a download; an HTTP error status keeps its complete error body.
  std::span<const std::uint8_t> downloadedBytes() const { return bytes_; }
  std::string_view text() const;
  // Bytes received so far, for progress while pending.
  std::uint64_t downloadedByteCount() const { return received_; }
  // The declared Content-Length, or -1 while unknown.
  std::int64_t expectedByteCount() const { return expected_; }
  // With a body file: where this response's body starts in it (the resumed length, or 0).
  std::uint64_t bodyFileOffset() const { return fileOffset_; }

  // Cancels the transfer at once: the request becomes done, not succeeded, with the error
  // "Request aborted". Does nothing once the request is done.
  void Abort();

 private:
  friend class CurlTransfer;
  friend class HttpClient;
  friend class HttpRequestHandle;
  HttpRequest(std::string url, int timeoutSeconds);
  HttpRequest(std::string url, HttpGetOptions options);

  void Finish(HttpRequestResult result, long responseCode, std::string error);
  void ReleaseTransfer();

  std::string url_;
  int timeoutSeconds_ = 0;
  HttpRequestState state_ = HttpRequestState::Pending;
  HttpRequestResult result_ = HttpRequestResult::InProgress;
  bool aborted_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t, BodyAllocator<std::uint8_t>> bytes_;
  std::uint64_t received_ = 0;
  std::int64_t expected_ = -1;
  std::uint64_t fileOffset_ = 0;
  HttpGetOptions options_;
  std::unique_ptr<CurlTransfer> transfer_;
};

// Owns a started request's transfer. Dropping it (or Dispose) aborts a pending transfer and
// frees it; the shared HttpRequest stays readable for anyone still holding it.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  explicit HttpRequestHandle(std::shared_ptr<HttpRequest> request);
  ~HttpRequestHandle();
  HttpRequestHandle(HttpRequestHandle&& other) noexcept = default;
  HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle(const HttpRequestHandle&) = delete;
  HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

  void Dispose();
  bool isDisposed() const { return request_ == nullptr; }
  explicit operator bool() const { return request_ != nullptr; }

  // Null after Dispose.
  const std::shared_ptr<HttpRequest>& request() const { return request_; }
  HttpRequest* operator->() const { return request_.get(); }
  HttpRequest& operator*() const { return *request_; }

 private:
  std::shared_ptr<HttpRequest> request_;
};

}  // namespace engine
