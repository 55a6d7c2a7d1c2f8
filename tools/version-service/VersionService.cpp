#include "VersionService.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace version_service {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;

const char* ReasonText(int status) {
  switch (status) {
    case 400:
      return "bad request\n";
    case 403:
      return "forbidden\n";
    default:
      return "not found\n";
  }
}

// The request path for the log, with control bytes masked so a request cannot forge lines.
std::string LoggablePath(const std::string& path) {
  std::string out = path;
  std::replace_if(
      out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return out;
}

// "2026-01-02 03:04:05.678" in UTC.
std::string UtcNowText() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  ::gmtime_r(&now.tv_sec, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
  std::snprintf(text + length, sizeof(text) - length, ".%03ld", now.tv_nsec / 1000000);
  return text;
}

}  // namespace

VersionService::VersionService(StaticTree tree) : tree_(std::move(tree)), server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Lookup lookup = tree_.Resolve(request.path);
    if (lookup.status != 200) {
      response.status = lookup.status;
      response.set_content(ReasonText(lookup.status), "text/plain");
      return;
    }
    struct Sending {
      FileHandle file;
      std::vector<char> buffer;
    };
    auto sending = std::make_shared<Sending>(Sending{std::move(lookup.file), {}});
    response.set_content_provider(static_cast<std::size_t>(lookup.size), "application/octet-stream",
                                  [sending](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    std::vector<char>& buffer = sending->buffer;
                                    buffer.resize(std::min(length, kChunkBytes));
                                    const ssize_t got = ::pread(sending->file.fd(), buffer.data(), buffer.size(),
                                                                static_cast<off_t>(offset));
                                    // A file cut short while it is sent ends the response early rather than padding it.
                                    if (got <= 0) return false;
                                    return sink.write(buffer.data(), static_cast<std::size_t>(got));
                                  });
  });
  // Address reuse only: the library's default also sets port sharing, which would let a second
  // service bind the same port and split the requests.
  server_->set_socket_options([](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // Headers and body go out in separate writes; without this a kept-alive connection waits for
  // the client's delayed acknowledgement (some 40 ms) before each small body.
  server_->set_tcp_nodelay(true);
  // Logged once the response is sent, so the time is when its last byte went out.
  server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::fprintf(stderr, "%s %s %s %d\n", UtcNowText().c_str(), request.method.c_str(),
                 LoggablePath(request.path).c_str(), response.status);
    std::fflush(stderr);
  });
}

VersionService::~VersionService() = default;

int VersionService::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool VersionService::Run() { return server_->listen_after_bind(); }

void VersionService::Stop() { server_->stop(); }

}  // namespace version_service
