#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {
namespace {

// Followed like the platform's web request does; only web schemes, so a URL taken from
// outside can never make the client read local files or speak other protocols.
constexpr long kMaxRedirects = 32;
constexpr char kAllowedProtocols[] = "http,https";
// A declared length only sizes the first allocation; a hostile header cannot reserve more.
constexpr std::int64_t kMaxReserveBytes = 64ll << 20;
constexpr long kReceiveBufferBytes = 256 * 1024;

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest& owner, CurlMulti& multi) : owner_(owner), multi_(multi) {}

CurlTransfer::~CurlTransfer() {
  Detach();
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
  if (owner_.timeoutSeconds() > 0) set(CURLOPT_TIMEOUT, static_cast<long>(owner_.timeoutSeconds()));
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
  if (!transfer.lengthKnown_) {
    transfer.lengthKnown_ = true;
    curl_off_t declared = -1;
    if (curl_easy_getinfo(transfer.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared >= 0) {
      request.expected_ = declared;
      try {
        request.bytes_.reserve(static_cast<size_t>(std::min<std::int64_t>(declared, kMaxReserveBytes)));
      } catch (const std::bad_alloc&) {
        // Growing as data arrives still works; the reservation was only an optimisation.
      }
    }
  }
  try {
    const auto* first = reinterpret_cast<const std::uint8_t*>(data);
    request.bytes_.insert(request.bytes_.end(), first, first + length);
  } catch (const std::bad_alloc&) {
    return 0;  // makes curl end the transfer with a write error
  }
  request.received_ += length;
  return length;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect) starts over.
    transfer.statusLine_ = std::string(TrimLine(line));
    transfer.lengthKnown_ = false;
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
