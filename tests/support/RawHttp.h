#pragma once
// One HTTP/1.1 GET over a fresh loopback connection, with the request target sent exactly as
// given (no normalisation), so tests can send hostile paths.
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

struct RawResponse {
  int status = 0;
  std::string headers;
  std::string body;
};

// Nothing when the connection fails or the answer is not HTTP.
std::optional<RawResponse> RawGet(int port, std::string_view target, std::string_view method = "GET");

}  // namespace testing_support
