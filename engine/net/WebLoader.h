#pragma once
// The engine's web loader: one address form for remote and shipped files. "http(s)://" goes to
// the player's HTTP client; "jar:file://{apk}!/{entry}" reads an entry of the application package
// and "file://{path}" or a plain path reads a local file, both done at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class WebLoad {
 public:
  // Starts loading; never throws. Bad addresses end done, with an error.
  static std::shared_ptr<WebLoad> Start(const std::string& url, int timeoutSeconds = 0);

  bool isDone() const;
  // Empty on success.
  std::string error() const;
  // The loaded bytes; empty while loading or after a failure.
  std::vector<std::uint8_t> bytes() const;

 private:
  HttpRequestHandle request_;  // empty for a local read, which is done once started
  std::string localError_;
  std::vector<std::uint8_t> localBytes_;
};

}  // namespace engine
