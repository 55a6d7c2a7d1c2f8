/*
 * Starts GETs on one libcurl multi handle and moves them on each time Poll runs. Get creates the
 * request and a CurlTransfer for it; once started, the transfer is stored in the request, which
 * then owns it, while the multi's attached set holds plain pointers. Poll lets libcurl work the
 * sockets, then takes its finished messages, has each transfer fill in its request and frees it. A
 * GET that cannot start comes back already done with its error, so callers can watch isDone() in
 * either case.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/net/CurlTransfer.h"

namespace engine {
namespace {

void EnsureCurlInitialised() {
  // libcurl's process-wide set-up; never torn down, other users may share it.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  // The set-up runs once per process, but its failure is logged again for each client constructed.
  if (!initialised) Debug::LogError("HTTP: libcurl initialisation failed");
}

// Loopback never goes through a proxy from the environment; other hosts keep the
// environment's proxy rules.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

// Control characters have no place in a URL; a NUL would even cut it short unseen.
bool HasControlCharacter(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

HttpClient::HttpClient() : multi_(std::make_unique<CurlMulti>()), noProxy_(NoProxyList()) {
  EnsureCurlInitialised();
  multi_->handle = curl_multi_init();
  if (multi_->handle == nullptr) Debug::LogError("HTTP: cannot create the transfer set");
}

HttpClient::~HttpClient() {
  // A copy, because releasing a transfer changes the attached set and would break iteration over
  // it.
  const std::vector<CurlTransfer*> pending(multi_->attached.begin(), multi_->attached.end());
  for (CurlTransfer* transfer : pending) {
    HttpRequest& request = transfer->owner();
    // Read before ReleaseTransfer, which destroys the transfer.
    const long code = transfer->ResponseCodeSoFar();
    request.ReleaseTransfer();
    request.bytes_.clear();
    request.Finish(HttpRequestResult::ConnectionError, code, "HTTP client closed");
  }
  // Comes after the loop: libcurl wants the easy handles removed before their multi handle is
  // cleaned up.
  if (multi_->handle != nullptr) curl_multi_cleanup(multi_->handle);
}

HttpRequestHandle HttpClient::Get(std::string url, int timeoutSeconds) {
  HttpGetOptions options;
  options.timeoutSeconds = timeoutSeconds;
  return Get(std::move(url), std::move(options));
}

HttpRequestHandle HttpClient::Get(std::string url, HttpGetOptions options) {
  // Plain new, since HttpRequest's constructors are private and make_shared is not a friend.
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), std::move(options)));
  if (multi_->handle == nullptr) {
    request->Finish(HttpRequestResult::ConnectionError, 0, "HTTP client unavailable");
    return HttpRequestHandle(std::move(request));
  }
  if (HasControlCharacter(request->url())) {
    request->Finish(HttpRequestResult::ConnectionError, 0, "Malformed URL: control character");
    return HttpRequestHandle(std::move(request));
  }
  auto transfer = std::make_unique<CurlTransfer>(*request, *multi_);
  if (const Status started = transfer->Start(noProxy_); started) {
    // Kept only after a successful start; otherwise the local pointer frees the transfer on
    // return. The transfer refers back to the request by plain reference, so it must not outlive
    // it.
    request->transfer_ = std::move(transfer);
  } else {
    request->Finish(HttpRequestResult::ConnectionError, 0, started.error());
  }
  return HttpRequestHandle(std::move(request));
}

void HttpClient::Poll() {
  if (multi_->attached.empty()) return;
  int running = 0;
  const CURLMcode performed = curl_multi_perform(multi_->handle, &running);
  if (performed != CURLM_OK) {
    Debug::LogError(std::string("HTTP: ") + curl_multi_strerror(performed));
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_->handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied out now, as libcurl's message does not survive the removal of its easy handle.
    const CURLcode result = message->data.result;
    CurlTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer == nullptr) continue;
    HttpRequest& request = transfer->owner();
    transfer->Complete(result);
    request.ReleaseTransfer();  // frees the easy handle; its connection stays pooled for reuse
  }
}

bool HttpClient::RunUntilDone(const HttpRequest& request, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(0.0, maxSeconds)));
  for (;;) {
    Poll();
    if (request.isDone()) return true;
    const auto now = Clock::now();
    // With nothing attached no further poll can finish the request, so waiting for the deadline
    // would be pointless.
    if (now >= deadline || multi_->attached.empty()) return request.isDone();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    // At least 1 ms, so that a remainder rounded down to 0 does not spin; at most 100 ms per
    // sleep. With 0.4 ms left it waits 1, with 5 s left 100, and socket activity wakes it sooner.
    const int waitMs = static_cast<int>(std::clamp<long long>(left, 1, 100));
    curl_multi_poll(multi_->handle, nullptr, 0, waitMs, nullptr);
  }
}

std::size_t HttpClient::pendingCount() const { return multi_->attached.size(); }

}  // namespace engine
