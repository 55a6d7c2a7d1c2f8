#include "engine/net/CurlTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>

#include "engine/net/HttpRequest.h"

namespace engine {
namespace {

// Followed like the platform's web request does; only web schemes, so a URL taken from
// outside can never make the client read local files or speak other protocols.
constexpr long kMaxRedirects = 32;
constexpr char kAllowedProtocols[] = "http,https";
// A declared length only sizes the first allocation; a hostile header cannot reserve more.
constexpr std::uint64_t kMaxReserveBytes = std::uint64_t{64} << 20;
constexpr long kReceiveBufferBytes = 256 * 1024;

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
    line.remove_suffix(1);
  }
  return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

// The first byte of "Content-Range: bytes N-M/T"; -1 when the value has another form.
std::int64_t ContentRangeStart(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (!StartsWithNoCase(value, "bytes ")) return -1;
  value.remove_prefix(6);
  std::int64_t start = -1;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), start);
  if (ec != std::errc() || end == value.data() + value.size() || *end != '-') return -1;
  return start;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest& owner, CurlMulti& multi) : owner_(owner), multi_(multi) {}

CurlTransfer::~CurlTransfer() {
  Detach();
  CloseBodyFile();
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
}

Status CurlTransfer::Start(const std::string& noProxy) {
  easy_ = curl_easy_init();
  if (easy_ == nullptr) return Error("Cannot create HTTP transfer");
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };
  set(CURLOPT_URL, owner_.url().c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_NOPROXY, noProxy.c_str());
  set(CURLOPT_USERAGENT, "gamecore");
  // Larger reads per socket call: a frame's one poll moves more of a big download.
  set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  const HttpGetOptions& options = owner_.options();
  if (options.timeoutSeconds > 0) set(CURLOPT_TIMEOUT, static_cast<long>(options.timeoutSeconds));
  if (options.stallSeconds > 0) {
    // Less than one byte a second over the whole window means nothing arrives.
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallSeconds));
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.stallSeconds));
  }
  std::string range;
  if (!options.bodyFile.empty() && options.resume) {
    struct stat info {};
    if (::stat(options.bodyFile.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      resumeFrom_ = static_cast<std::uint64_t>(info.st_size);
      range = std::to_string(resumeFrom_) + "-";
      set(CURLOPT_RANGE, range.c_str());
    }
  }
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_PRIVATE, this);
  if (!ok) return Error("Cannot configure HTTP transfer");
  if (curl_multi_add_handle(multi_.handle, easy_) != CURLM_OK) return Error("Cannot start HTTP transfer");
  attached_ = true;
  multi_.attached.insert(this);
  return {};
}

void CurlTransfer::Detach() {
  if (!attached_) return;
  curl_multi_remove_handle(multi_.handle, easy_);
  multi_.attached.erase(this);
  attached_ = false;
}

long CurlTransfer::ResponseCodeSoFar() const {
  long code = 0;
  if (easy_ != nullptr) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  HttpRequest& request = transfer.owner_;
  const size_t length = size * count;
  if (!transfer.failure_.empty()) return 0;
  const HttpGetOptions& options = request.options_;
  const std::uint64_t base = transfer.toFile_ ? request.fileOffset_ : 0;
  if (options.maxBodyBytes != 0 && base + request.received_ + length > options.maxBodyBytes) {
    if (transfer.toFile_) transfer.DiscardBodyFile();
    transfer.Fail("Response body over the limit of " + std::to_string(options.maxBodyBytes) + " bytes");
    return 0;
  }
  const auto* first = reinterpret_cast<const std::uint8_t*>(data);
  if (transfer.toFile_) {
    for (size_t done = 0; done < length;) {
      const ssize_t wrote = ::write(transfer.fd_, data + done, length - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        transfer.Fail("Cannot write the response to " + options.bodyFile.string() + ": " + std::strerror(errno));
        return 0;
      }
      done += static_cast<size_t>(wrote);
    }
  } else {
    auto& bytes = request.bytes_;
    if (!transfer.lengthKnown_) {
      transfer.lengthKnown_ = true;
      // The declared length sizes the buffer once. Without a body limit a hostile header could
      // ask for any size, so it reserves at most kMaxReserveBytes; with one the length has
      // already been held to the limit.
      if (request.expected_ >= 0) {
        const std::uint64_t cap = options.maxBodyBytes != 0 ? options.maxBodyBytes : kMaxReserveBytes;
        try {
          bytes.reserve(static_cast<size_t>(std::min(static_cast<std::uint64_t>(request.expected_), cap)));
        } catch (const std::bad_alloc&) {
          // Growing as data arrives still works; the reservation was only an optimisation.
        }
      }
    }
    try {
      // Without a length (or past it) the buffer doubles, so each byte is copied O(1) times.
      if (bytes.size() + length > bytes.capacity())
        bytes.reserve(std::max(bytes.size() + length, bytes.capacity() * 2));
      bytes.insert(bytes.end(), first, first + length);
    } catch (const std::exception&) {
      return 0;  // out of memory: makes curl end the transfer with a write error
    }
  }
  if (options.onBody && transfer.ResponseCodeSoFar() / 100 == 2) {
    // Nothing may be thrown through libcurl.
    try {
      options.onBody(base + request.received_, std::span<const std::uint8_t>(first, length));
    } catch (const std::exception& e) {
      transfer.Fail(std::string("Response body not taken: ") + e.what());
      return 0;
    }
  }
  request.received_ += length;
  return length;
}

bool CurlTransfer::Fail(std::string why) {
  if (failure_.empty()) failure_ = std::move(why);
  return false;
}

void CurlTransfer::CloseBodyFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void CurlTransfer::DiscardBodyFile() {
  CloseBodyFile();
  const auto& path = owner_.options().bodyFile;
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) ::close(fd);
}

bool CurlTransfer::HeadersDone() {
  HttpRequest& request = owner_;
  const HttpGetOptions& options = request.options_;
  const long code = ResponseCodeSoFar();
  curl_off_t declared = -1;
  if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared >= 0) {
    request.expected_ = declared;
  }
  if (code / 100 == 3 || code / 100 == 1) return true;    // a redirect or an interim answer: no body of its own
  if (code == 416 && resumeFrom_ > 0) DiscardBodyFile();  // what is staged cannot be continued
  if (code / 100 != 2) return true;                       // an error body stays in memory
  std::uint64_t base = 0;
  if (code == 206 && resumeFrom_ > 0) {
    if (contentRangeStart_ != static_cast<std::int64_t>(resumeFrom_)) {
      DiscardBodyFile();
      return Fail("Range answer starts at byte " + std::to_string(contentRangeStart_) + ", not " +
                  std::to_string(resumeFrom_));
    }
    base = resumeFrom_;
  }
  if (options.maxBodyBytes != 0 && request.expected_ >= 0 &&
      base + static_cast<std::uint64_t>(request.expected_) > options.maxBodyBytes) {
    if (!options.bodyFile.empty()) DiscardBodyFile();
    return Fail("Response body of " + std::to_string(base + static_cast<std::uint64_t>(request.expected_)) +
                " bytes is over the limit of " + std::to_string(options.maxBodyBytes) + " bytes");
  }
  if (!options.bodyFile.empty()) {
    CloseBodyFile();
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (base > 0 ? O_APPEND : O_TRUNC);
    fd_ = ::open(options.bodyFile.c_str(), flags, 0644);
    if (fd_ < 0) return Fail("Cannot write the response to " + options.bodyFile.string() + ": " + std::strerror(errno));
    if (base > 0 && ::ftruncate(fd_, static_cast<off_t>(base)) != 0) {
      return Fail("Cannot write the response to " + options.bodyFile.string() + ": " + std::strerror(errno));
    }
    toFile_ = true;
  }
  request.fileOffset_ = base;
  request.received_ = 0;
  if (options.onBody) {
    try {
      options.onBody(base, {});
    } catch (const std::exception& e) {
      return Fail(std::string("Response body not taken: ") + e.what());
    }
  }
  return true;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect) starts over.
    transfer.statusLine_ = std::string(TrimLine(line));
    transfer.lengthKnown_ = false;
    transfer.contentRangeStart_ = -1;
    transfer.owner_.expected_ = -1;
  } else if (StartsWithNoCase(line, "content-range:")) {
    transfer.contentRangeStart_ = ContentRangeStart(TrimLine(line.substr(14)));
  } else if (TrimLine(line).empty() && !transfer.HeadersDone()) {
    return 0;  // ends the transfer; Complete reports failure_
  }
  return length;
}

std::string CurlTransfer::ShortBodyText() const {
  return "Response ended early: received " + std::to_string(owner_.received_) + " of " +
         std::to_string(owner_.expected_) + " bytes";
}

std::string CurlTransfer::DescribeFailure(CURLcode result) const {
  const std::string detail =
      errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : std::string(curl_easy_strerror(result));
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return "Request timeout (" + detail + ")";
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host (" + detail + ")";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Cannot resolve destination host (" + detail + ")";
    case CURLE_PARTIAL_FILE:
      return owner_.expected_ >= 0 ? ShortBodyText() : "Response ended early (" + detail + ")";
    case CURLE_WRITE_ERROR:
      return "Out of memory while receiving the response";
    default:
      return detail;
  }
}

void CurlTransfer::Complete(CURLcode result) {
  const long code = ResponseCodeSoFar();
  CloseBodyFile();
  if (!failure_.empty()) {
    owner_.bytes_.clear();
    owner_.bytes_.shrink_to_fit();
    owner_.Finish(HttpRequestResult::DataProcessingError, code, failure_);
    return;
  }
  if (result != CURLE_OK) {
    owner_.bytes_.clear();
    owner_.bytes_.shrink_to_fit();
    const auto kind =
        result == CURLE_WRITE_ERROR ? HttpRequestResult::DataProcessingError : HttpRequestResult::ConnectionError;
    owner_.Finish(kind, code, DescribeFailure(result));
    return;
  }
  if (code >= 400) {
    owner_.Finish(HttpRequestResult::ProtocolError, code,
                  statusLine_.empty() ? "HTTP error " + std::to_string(code) : statusLine_);
    return;
  }
  if (code == 0) {
    owner_.bytes_.clear();
    owner_.Finish(HttpRequestResult::ConnectionError, code, "No HTTP response");
    return;
  }
  // curl checks the declared length itself; this guards the rule that a short body is never
  // a success even if a future transport path stops reporting it.
  if (owner_.expected_ >= 0 && owner_.received_ != static_cast<std::uint64_t>(owner_.expected_)) {
    owner_.bytes_.clear();
    owner_.Finish(HttpRequestResult::ConnectionError, code, ShortBodyText());
    return;
  }
  owner_.Finish(HttpRequestResult::Success, code, std::string());
}

}  // namespace engine
