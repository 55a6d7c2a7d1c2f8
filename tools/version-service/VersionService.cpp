#include "VersionService.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "ByteRanges.h"
#include "GuardedServer.h"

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

// The open file and one read buffer per response.
struct Sending {
  FileHandle file;
  std::vector<char> buffer;

  // Sends up to `length` bytes of the file from `offset`; false when nothing could be read.
  bool Send(std::uint64_t offset, std::size_t length, httplib::DataSink& sink) {
    buffer.resize(std::min(length, kChunkBytes));
    const ssize_t got = ::pread(file.fd(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
    // A file cut short while it is sent ends the response early rather than padding it.
    if (got <= 0) return false;
    return sink.write(buffer.data(), static_cast<std::size_t>(got));
  }
};

std::string ContentRange(const ByteRange& range, std::uint64_t size) {
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size);
}

std::string RandomBoundary() {
  std::random_device device;
  char text[17];
  std::snprintf(text, sizeof(text), "%08x%08x", device(), device());
  return text;
}

// A multipart/byteranges body: part headers and file ranges, one after the other.
void ServeParts(httplib::Response& response, std::shared_ptr<Sending> sending, const std::vector<ByteRange>& ranges,
                std::uint64_t size) {
  struct Segment {
    std::string text;
    ByteRange range;
    bool file = false;
    std::uint64_t length() const { return file ? range.length() : text.size(); }
  };
  const std::string boundary = RandomBoundary();
  auto segments = std::make_shared<std::vector<Segment>>();
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    segments->push_back({std::string(i == 0 ? "" : "\r\n") + "--" + boundary +
                             "\r\nContent-Type: application/octet-stream\r\nContent-Range: " +
                             ContentRange(ranges[i], size) + "\r\n\r\n",
                         {},
                         false});
    segments->push_back({std::string(), ranges[i], true});
  }
  segments->push_back({"\r\n--" + boundary + "--\r\n", {}, false});
  std::uint64_t total = 0;
  for (const Segment& segment : *segments) total += segment.length();
  response.status = 206;
  response.set_content_provider(static_cast<std::size_t>(total), "multipart/byteranges; boundary=" + boundary,
                                [sending, segments](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  std::uint64_t at = 0;
                                  for (const Segment& segment : *segments) {
                                    if (offset < at + segment.length()) {
                                      const std::uint64_t inside = offset - at;
                                      const std::size_t count = static_cast<std::size_t>(
                                          std::min<std::uint64_t>(length, segment.length() - inside));
                                      if (!segment.file) return sink.write(segment.text.data() + inside, count);
                                      return sending->Send(segment.range.first + inside, count, sink);
                                    }
                                    at += segment.length();
                                  }
                                  return false;
                                });
}

}  // namespace

VersionService::VersionService(StaticTree tree) : tree_(std::move(tree)), server_(std::make_unique<GuardedServer>()) {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Lookup lookup = tree_.Resolve(request.path);
    if (lookup.status != 200) {
      response.status = lookup.status;
      response.set_content(ReasonText(lookup.status), "text/plain");
      return;
    }
    // The library's own range handling lets overlapping ranges multiply a response and answers
    // ranges past the end with nonsense lengths; ranges are planned here instead.
    const std::string rangeHeader = request.get_header_value("Range");
    const_cast<httplib::Request&>(request).ranges.clear();  // the server's own request object
    auto sending = std::make_shared<Sending>(Sending{std::move(lookup.file), {}});
    const std::uint64_t size = lookup.size;
    const RangePlan plan = PlanRanges(rangeHeader, size);
    if (plan.kind == RangePlan::Kind::Unsatisfiable) {
      response.status = 416;
      response.set_header("Content-Range", "bytes */" + std::to_string(size));
      response.set_content("range not satisfiable\n", "text/plain");
      return;
    }
    response.set_header("Accept-Ranges", "bytes");
    if (plan.kind == RangePlan::Kind::Partial && plan.ranges.size() > 1) {
      ServeParts(response, sending, plan.ranges, size);
      return;
    }
    ByteRange range{0, size == 0 ? 0 : size - 1};
    if (plan.kind == RangePlan::Kind::Partial) {
      range = plan.ranges.front();
      response.status = 206;
      response.set_header("Content-Range", ContentRange(range, size));
    }
    const std::uint64_t length = size == 0 ? 0 : range.length();
    response.set_content_provider(
        static_cast<std::size_t>(length), "application/octet-stream",
        [sending, first = range.first](std::size_t offset, std::size_t count, httplib::DataSink& sink) {
          return sending->Send(first + offset, count, sink);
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

void VersionService::Stop() { server_->Shutdown(); }

}  // namespace version_service
