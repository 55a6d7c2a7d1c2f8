#include "core/files/FileBaseUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/IOException.h"
#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "core/platform/JavaHelper.h"
#include "core/platform/PlatformUtils.h"
#include "core/util/Exceptions.h"
#include "engine/app/Application.h"
#include "engine/archive/ZipExtract.h"
#include "engine/archive/ZipSettings.h"
#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"

namespace fs = std::filesystem;

std::string FileBaseUtils::gameLogicName = "l";
std::unordered_map<std::string, std::string> FileBaseUtils::MiscDict;

namespace {

constexpr int kUtf8CodePage = 65001;
// Large enough that a multi-megabyte module costs a few dozen reads and writes, not thousands.
constexpr std::size_t kExtractBufferBytes = 256 * 1024;

bool OnAndroid() { return PlatformUtils::EnviormentTy() == EnviormentType::Android; }
std::string PlatformName() { return PlatformTypeName(PlatformUtils::PlatformTy()); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasParentLevel(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// The language's path join: "/" between, unless the first ends with one; a rooted second part
// stands alone (which is why callers' file names are checked first).
std::string PathJoin(const std::string& first, const std::string& second) {
  if (!second.empty() && IsSeparator(second.front())) return second;
  if (first.empty()) return second;
  if (second.empty()) return first;
  return IsSeparator(first.back()) ? first + second : first + "/" + second;
}

// Names below a fixed folder come from settings and downloaded documents: they may not climb
// out of it or replace it with another root.
bool CheckedJoin(const std::string& folder, const std::string& url, const std::string& filename, std::string& out) {
  if ((!filename.empty() && IsSeparator(filename.front())) || HasParentLevel(filename) || HasParentLevel(url)) {
    TDebug::LogError(StringFormat::Format("非法路径: {0} {1}", {url, filename}));
    out.clear();
    return false;
  }
  out = PathJoin(folder + url, filename);
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  const engine::FileRead read = engine::ReadWholeFile(path);
  if (!read) return std::nullopt;
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

void Extract(const engine::ZipArchive& archive, const std::string& fileDir,
             std::atomic<std::uint64_t>* bytesWritten = nullptr) {
  if (!archive.isOpen()) throw IOException(archive.error());
  engine::ExtractOptions options;
  options.bufferSize = kExtractBufferBytes;
  options.keepExistingFiles = true;
  options.maxTotalBytes = engine::ZipSettings::MaxUnpackedBytes;
  options.maxExpansionRatio = engine::ZipSettings::MaxExpansionRatio;
  options.bytesWrittenSoFar = bytesWritten;
  const engine::ExtractResult result = engine::ExtractAll(archive, fileDir, options);
  if (!result) throw IOException(result.error);
}

}  // namespace

std::string FileBaseUtils::StreamingAssetsPath() {
  return StringFormat::Format("{0}/{1}", {engine::Application::streamingAssetsPath(), PlatformName()});
}

std::string FileBaseUtils::mPersistentDataPath() {
  return StringFormat::Format("{0}/{1}", {engine::Application::persistentDataPath(), PlatformName()});
}

std::string FileBaseUtils::PersistentReadPath(const std::string& url, const std::string& filename) {
  std::string path;
  CheckedJoin(mPersistentDataPath() + "/", url, filename, path);
  return path;
}

std::string FileBaseUtils::StreamingAssetsPathReadPath(const std::string& url, const std::string& filename) {
  std::string path;
  CheckedJoin(StreamingAssetsPath(), url, filename, path);
  return path;
}

std::optional<std::string> FileBaseUtils::StreamingAssetsPathReadString_UTF8(const std::string& url,
                                                                             const std::string& filename) {
  const std::string path = StreamingAssetsPathReadPath(url, filename);
  if (path.empty()) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (OnAndroid()) {
    bytes = JavaHelper::Instance.GetStreamAssets(path);
  } else {
    bytes = ReadWholeFile(path);
    if (!bytes) throw FileNotFoundException(path);
  }
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::string FileBaseUtils::HotfixDllPathFromSteamingAsset(const std::string& fileName) {
  return StringFormat::Format("{0}/{1}/{2}", {engine::Application::streamingAssetsPath(), PlatformName(), fileName});
}

std::optional<std::vector<std::uint8_t>> FileBaseUtils::SyncReadStreamFile(const std::string& path) {
  if (OnAndroid() && path.find("!/assets/") != std::string::npos) return JavaHelper::Instance.GetStreamAssets(path);
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    if (auto bytes = ReadWholeFile(path)) return bytes;
  }
  if (OnAndroid()) engine::Debug::LogError("文件不存在" + path);
  return std::nullopt;
}

std::shared_ptr<engine::TextAsset> FileBaseUtils::LoadResourceFile(const std::string& folderDir,
                                                                   const std::string& fileName) {
  for (auto& asset : engine::Resources::LoadAllText(folderDir)) {
    if (asset && asset->name() == fileName) return asset;
  }
  return nullptr;
}

bool FileBaseUtils::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return true;
  fs::remove_all(path, ec);
  if (ec) {
    engine::Debug::LogError(ec.message());
    return false;
  }
  return true;
}

namespace {
// The code page is written only when it differs: a worker thread unpacking the module archive
// then only reads it, as every other reader does.
void UseUtf8Names() {
  if (engine::ZipSettings::DefaultCodePage != kUtf8CodePage) engine::ZipSettings::DefaultCodePage = kUtf8CodePage;
}
}  // namespace

void FileBaseUtils::UnGzipDirectoryFile(std::istream& zipData, const std::string& fileDir,
                                        std::atomic<std::uint64_t>* bytesWritten) {
  UseUtf8Names();
  Extract(engine::ZipArchive::OpenStream(zipData), fileDir, bytesWritten);
}

void FileBaseUtils::UnGzipDirectoryFile(std::span<const std::uint8_t> zipData, const std::string& fileDir) {
  UseUtf8Names();
  Extract(engine::ZipArchive::OpenView(zipData), fileDir);
}

std::string FileBaseUtils::AbsolutePathToAssetPath(const std::string& path) {
  static constexpr std::string_view kAssets = "/Assets/";
  const auto at = path.find(kAssets);
  if (at == std::string::npos) return {};
  std::string rest = path.substr(at);
  for (auto pos = rest.find(kAssets); pos != std::string::npos; pos = rest.find(kAssets, pos + kAssets.size() - 1)) {
    rest.erase(pos, 1);
  }
  return rest;
}

std::string FileBaseUtils::GetDirectoryPath(const std::string& detailPath) {
  const auto at = detailPath.rfind('/');
  if (at == std::string::npos) throw ArgumentOutOfRangeException("length", "Length cannot be less than zero.");
  return detailPath.substr(0, at);
}

void FileBaseUtils::SaveBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) {
  // Written beside the file and renamed over it, so readers see the old bytes or the new ones.
  const fs::path target(filePath);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    TDebug::LogError(ec.message());
    return;
  }
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".save-XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    TDebug::LogError(std::generic_category().message(errno));
    return;
  }
  std::span<const std::uint8_t> rest = bytes;
  int failure = 0;
  while (!rest.empty() && failure == 0) {
    const ssize_t wrote = ::write(fd, rest.data(), rest.size());
    if (wrote < 0) {
      if (errno != EINTR) failure = errno;
      continue;
    }
    rest = rest.subspan(static_cast<std::size_t>(wrote));
  }
  if (failure == 0 && ::fchmod(fd, 0644) != 0) failure = errno;
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temp.c_str(), filePath.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    TDebug::LogError(std::generic_category().message(failure));
  }
}
