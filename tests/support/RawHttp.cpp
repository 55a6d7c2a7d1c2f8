/*
 * Talks HTTP to a loopback server over plain sockets, without a client library that could tidy up
 * the request. RawGet sends one whole request, reads until the stream ends and splits the answer
 * at the first blank line. TricklingClient keeps one socket open across calls and counts the bytes
 * sent, so a test can watch when the server gives up on it.
 */
#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

namespace {

int ConnectLoopback(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

}  // namespace

TricklingClient::TricklingClient(int port) : socket_(ConnectLoopback(port)) {}

TricklingClient::~TricklingClient() {
  if (socket_ >= 0) ::close(socket_);
}

bool TricklingClient::SendNextByte() {
  static constexpr std::string_view kRequest = "GET /Android/1.0.0/official/AppInfo.html HTTP/1.1\r\nX-Slow: ";
  if (socket_ < 0) return false;
  // Once the prefix is used up, each further 'x' lengthens the X-Slow value; the blank line that
  // would complete the request never comes.
  const char byte = sent_ < kRequest.size() ? kRequest[sent_] : 'x';
  // MSG_NOSIGNAL turns a write to a closed connection into an error return; SIGPIPE would end the
  // test process.
  if (::send(socket_, &byte, 1, MSG_NOSIGNAL) != 1) return false;
  ++sent_;
  return !ClosedByServer();
}

bool TricklingClient::ClosedByServer() {
  if (socket_ < 0) return true;
  char byte = 0;
  // Peeking takes nothing from the stream and does not wait. Zero is the peer's end of stream,
  // while EAGAIN means the connection is open but quiet.
  const ssize_t got = ::recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

std::optional<RawResponse> RawGet(int port, std::string_view target, std::string_view method,
                                  std::string_view extraHeaders) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return std::nullopt;
  // The limit of 10 s applies to each recv, not to the whole answer; when it expires the read loop
  // ends with what has arrived.
  timeval timeout{10, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(sock);
    return std::nullopt;
  }
  std::string request = std::string(method) + " " + std::string(target) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n";
  std::size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t n = ::send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(sock, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(sock);
  const std::size_t headEnd = answer.find("\r\n\r\n");
  // In "HTTP/1.1 200 OK" the status is the three characters from index 9, hence the minimum of 12.
  if (answer.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos || answer.size() < 12) return std::nullopt;
  RawResponse response;
  response.status = std::stoi(answer.substr(9, 3));
  response.headers = answer.substr(0, headEnd);
  response.body = answer.substr(headEnd + 4);
  return response;
}

}  // namespace testing_support
