#pragma once
// HTTP GET on one libcurl multi handle, driven by the frame loop: Poll() moves every transfer
// on without waiting and is called once per frame. The client starts no threads of its own.
// Main thread only.
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

struct CurlMulti;

class HttpClient {
 public:
  HttpClient();
  // Pending requests end as done and not succeeded, with the error "HTTP client closed".
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. `timeoutSeconds` bounds the whole transfer; 0 or less means no limit.
  // A request that cannot even start is returned already done, with its error.
  HttpRequestHandle Get(std::string url, int timeoutSeconds);
  // Starts a GET bounded and stored as `options` say.
  HttpRequestHandle Get(std::string url, HttpGetOptions options);

  // Non-blocking: sends and receives what the sockets allow and completes finished requests.
  // Costs next to nothing when no request is pending.
  void Poll();

  // For tools: polls, sleeping on the sockets in between, until the request is done or
  // `maxSeconds` of real time have passed. True when the request is done.
  bool RunUntilDone(const HttpRequest& request, double maxSeconds);

  std::size_t pendingCount() const;

 private:
  std::unique_ptr<CurlMulti> multi_;
  std::string noProxy_;
};

}  // namespace engine
