/*
 * Keeps the outcome of a GET and ties its transfer to the handle that started it. Finish is the
 * one place that marks a request done, and dropping, disposing or reassigning a handle goes
 * through Abort, which does nothing to a request already done.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

#include "engine/net/CurlTransfer.h"

namespace engine {

HttpRequest::HttpRequest(std::string url, int timeoutSeconds) : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {
  options_.timeoutSeconds = timeoutSeconds;
}

// Members are initialised in declaration order, so timeoutSeconds_ is read before options is moved
// from.
HttpRequest::HttpRequest(std::string url, HttpGetOptions options)
    : url_(std::move(url)), timeoutSeconds_(options.timeoutSeconds), options_(std::move(options)) {}

// Defined here because destroying transfer_ needs the complete CurlTransfer type.
HttpRequest::~HttpRequest() = default;

std::string_view HttpRequest::text() const {
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
}

void HttpRequest::Finish(HttpRequestResult result, long responseCode, std::string error) {
  state_ = HttpRequestState::Done;
  result_ = result;
  responseCode_ = responseCode;
  error_ = std::move(error);
}

void HttpRequest::ReleaseTransfer() { transfer_.reset(); }

void HttpRequest::Abort() {
  if (isDone()) return;
  const long code = transfer_ ? transfer_->ResponseCodeSoFar() : 0;
  ReleaseTransfer();
  bytes_.clear();
  // Gives the memory back too, since other holders may keep the shared request alive long after.
  bytes_.shrink_to_fit();
  aborted_ = true;
  Finish(HttpRequestResult::ConnectionError, code, "Request aborted");
}

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

HttpRequestHandle::~HttpRequestHandle() { Dispose(); }

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
  if (this != &other) {
    // The request held so far is aborted before the new one replaces it.
    Dispose();
    request_ = std::move(other.request_);
  }
  return *this;
}

void HttpRequestHandle::Dispose() {
  if (!request_) return;
  request_->Abort();  // a done request has already let go of its transfer
  request_.reset();
}

}  // namespace engine
