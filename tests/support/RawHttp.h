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

// Nothing when the connection fails or the answer is not HTTP. `extraHeaders` are whole
// header lines, each ending in "\r\n".
std::optional<RawResponse> RawGet(int port, std::string_view target, std::string_view method = "GET",
                                  std::string_view extraHeaders = {});

// A loopback connection that sends its request one byte at a time, as slow clients do.
class TricklingClient {
 public:
  explicit TricklingClient(int port);
  ~TricklingClient();
  TricklingClient(const TricklingClient&) = delete;
  TricklingClient& operator=(const TricklingClient&) = delete;

  // Sends the next byte of an endless request; false once the server has closed the connection.
  bool SendNextByte();
  // True once the server has closed the connection (reads end of stream or an error).
  bool ClosedByServer();

 private:
  int socket_ = -1;
  std::size_t sent_ = 0;
};

}  // namespace testing_support
