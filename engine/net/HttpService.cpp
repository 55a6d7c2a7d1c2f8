/*
 * Polls one HttpClient from the player's input phase and turns a request's done state into
 * conditions that routines and tasks can await. The frame hook does the driving, so a wait ends
 * only if frames keep running or the request is already done.
 */
#include "engine/net/HttpService.h"

#include <memory>
#include <stdexcept>

#include "engine/loop/Player.h"

namespace engine {
namespace {

std::function<bool()> DoneCondition(const HttpRequestHandle& request) {
  // The wait keeps only the shared state: it reads "done" even once the handle is disposed.
  std::shared_ptr<HttpRequest> state = request.request();
  return [state] { return state == nullptr || state->isDone(); };
}

}  // namespace

HttpService::HttpService(Player& player) : player_(player) {
  // The hook captures this, so the destructor must remove it; that happens in the destructor's
  // body, before client_ is destroyed.
  hookId_ = player_.AddFrameHook(FramePhase::Input, [this] { client_.Poll(); });
}

HttpService::~HttpService() { player_.RemoveFrameHook(hookId_); }

HttpService& HttpService::Current() {
  Player* player = Player::Current();
  if (player == nullptr) throw std::logic_error("HTTP: no player is running");
  return player->Service<HttpService>();
}

HttpRequestHandle HttpService::Get(std::string url, int timeoutSeconds) {
  return client_.Get(std::move(url), timeoutSeconds);
}

HttpRequestHandle HttpService::Get(std::string url, HttpGetOptions options) {
  return client_.Get(std::move(url), std::move(options));
}

WaitUntil WaitForRequest(const HttpRequestHandle& request) { return WaitUntil(DoneCondition(request)); }

WaitUntilAsync WaitForRequestAsync(const HttpRequestHandle& request, CancellationToken token) {
  return WaitUntilAsync(DoneCondition(request), std::move(token));
}

}  // namespace engine
