#pragma once
// The player's HTTP client: one per player, polled in the frame loop's input phase, so that
// transfers move on once per frame without threads. Step routines and asynchronous sequences
// wait for a request with the awaitables below.
//   auto request = HttpService::Current().Get(url, 10);
//   co_await WaitForRequest(request);                  // in a Routine
//   co_await WaitForRequestAsync(request, token);      // in a Task; throws when cancelled
#include <string>

#include "engine/loop/Routine.h"
#include "engine/loop/Task.h"
#include "engine/net/HttpClient.h"

namespace engine {

class Player;

class HttpService {
 public:
  explicit HttpService(Player& player);
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // The running player's service; throws std::logic_error when no player runs.
  static HttpService& Current();

  // Starts a GET; it progresses with every frame until done. `timeoutSeconds` <= 0: no limit.
  HttpRequestHandle Get(std::string url, int timeoutSeconds);
  HttpRequestHandle Get(std::string url, HttpGetOptions options);
  HttpClient& client() { return client_; }

 private:
  Player& player_;
  HttpClient client_;
  int hookId_ = 0;
};

// Resumes in the routine phase of the frame in which the request is done. A disposed (empty)
// handle counts as done.
WaitUntil WaitForRequest(const HttpRequestHandle& request);
// As above for asynchronous sequences; cancelling `token` ends the wait with
// OperationCanceledException (the request itself is left to its owner to dispose).
WaitUntilAsync WaitForRequestAsync(const HttpRequestHandle& request, CancellationToken token = {});

}  // namespace engine
