/*
 * Loads a URL's bytes from the web, an application package entry or a local file behind one
 * interface. Web addresses go through HttpService and finish over later frames, while the other
 * two are read in full inside Start. An empty request_ marks a local load or a web load that could
 * not start, and the accessors then answer from localBytes_ and localError_.
 */
#include "engine/net/WebLoader.h"

#include <filesystem>
#include <fstream>

#include "engine/archive/ZipArchive.h"
#include "engine/base/FileRead.h"
#include "engine/base/Result.h"
#include "engine/net/HttpService.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 1 GiB, passed to ReadEntry as the limit for one entry.
constexpr std::size_t kMaxShippedEntry = std::size_t{1} << 30;

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

Result<std::vector<std::uint8_t>> ReadPackageEntry(const std::string& url) {
  std::string rest = url.substr(std::string_view("jar:file://").size());
  auto bang = rest.find("!/");
  if (bang == std::string::npos) return Error("malformed package address: " + url);
  ZipArchive archive = ZipArchive::OpenFile(rest.substr(0, bang));
  if (!archive) return Error("cannot open the application package " + rest.substr(0, bang));
  auto index = archive.Find(rest.substr(bang + 2));
  // A name that is not found and an entry that is not a plain file, such as a folder, end in the
  // same error.
  const auto entry = index ? archive.Entry(*index) : std::nullopt;
  if (!entry || entry->kind != ZipEntryKind::File) {
    return Error("not found in the application package: " + rest.substr(bang + 2));
  }
  return archive.ReadEntry(*index, kMaxShippedEntry);
}

Result<std::vector<std::uint8_t>> ReadLocalFile(const std::string& path) {
  // A folder must not pass for an empty file, nor a FIFO hang the frame.
  const FileRead read = ReadWholeFile(path);
  if (read.status == FileReadStatus::Missing || read.status == FileReadStatus::NotRegular)
    return Error("cannot open " + path);
  if (!read) return Error("cannot read " + path);
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

}  // namespace

std::shared_ptr<WebLoad> WebLoad::Start(const std::string& url, int timeoutSeconds) {
  auto load = std::make_shared<WebLoad>();
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) {
    try {
      load->request_ = HttpService::Current().Get(url, timeoutSeconds);
      return load;
    } catch (const std::exception& e) {
      // Current() throws when no player runs; the caller then gets a load that is done and carries
      // this text, not an exception.
      load->localError_ = e.what();
    }
    return load;
  }
  auto read = StartsWith(url, "jar:file://") ? ReadPackageEntry(url)
                                             : ReadLocalFile(StartsWith(url, "file://") ? url.substr(7) : url);
  if (read) {
    load->localBytes_ = std::move(read).value();
  } else {
    load->localError_ = read.error();
  }
  return load;
}

bool WebLoad::isDone() const { return !request_ || request_->isDone(); }

std::string WebLoad::error() const {
  if (!request_) return localError_;
  // Empty while pending as well, so an empty error means success only once isDone() is true.
  if (!request_->isDone()) return {};
  return request_->succeeded() ? std::string() : request_->error();
}

std::vector<std::uint8_t> WebLoad::bytes() const {
  if (!request_) return localBytes_;
  // Only a successful request gives out bytes; the body of a 4xx or 5xx answer is withheld here
  // even though the request keeps it.
  if (!request_->isDone() || !request_->succeeded()) return {};
  auto view = request_->downloadedBytes();
  return {view.begin(), view.end()};
}

}  // namespace engine
