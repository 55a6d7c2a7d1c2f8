#pragma once
// Holds one finished web request for its caller, who reads the result and then disposes it.
#include "core/util/IDisposable.h"
#include "engine/net/HttpRequest.h"

class WebRequestScope : public IDisposable {
 public:
  explicit WebRequestScope(engine::HttpRequestHandle request) : request_(std::move(request)) {}
  // Dropping the scope releases the request as Dispose does.
  ~WebRequestScope() override = default;
  WebRequestScope(const WebRequestScope&) = delete;
  WebRequestScope& operator=(const WebRequestScope&) = delete;

  // The held request; null when the scope holds none or has been disposed.
  engine::HttpRequest* Request() const { return request_.request().get(); }

  void Dispose() override { request_.Dispose(); }

 private:
  engine::HttpRequestHandle request_;
};
