#include "tools/publishing/Publisher.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/log/ObjectText.h"
#include "engine/archive/StagingDirectory.h"
#include "engine/archive/ZipWriter.h"
#include "engine/base/FileRead.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"
#include "startup/version/DocumentSignature.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/VersionText.h"

namespace publishing {

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  const engine::FileRead read = engine::ReadWholeFile(path);
  if (!read) throw std::runtime_error("cannot read " + path.string() + ": " + read.reason);
  return {read.bytes.begin(), read.bytes.end()};
}

void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::vector<std::uint8_t> BuildModuleArchive(const fs::path& modulesDir, std::u16string_view moduleKey) {
  // The module cipher's table sizes, as the player's key components set them.
  EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
  EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;

  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "ll.lib.XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("no temporary file for the archive");
  ::close(fd);
  const fs::path temp(pattern);
  fs::remove(temp, ec);  // the writer creates the file itself on Close
  try {
    engine::ZipWriter zip = engine::ZipWriter::Create(temp);
    if (!zip.isOpen()) throw std::runtime_error("cannot create the archive: " + zip.error());
    for (const std::string& name : kModuleNames) {
      const auto plain = ReadBytes(modulesDir / name);
      // Already enciphered bytes do not deflate; storing them saves the work on both sides.
      if (!zip.AddBytes(name, EnTUtils::EncryptBytes(plain, moduleKey), {.compress = false})) {
        throw std::runtime_error("cannot add " + name + " to the archive: " + zip.error());
      }
    }
    if (!zip.Close()) throw std::runtime_error("cannot write the archive: " + zip.error());
    auto bytes = ReadBytes(temp);
    fs::remove(temp, ec);
    return bytes;
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
}

std::string DocumentText(float logicVersion, const std::map<std::string, std::string>& verJump,
                         const ArchiveSeal& seal) {
  nlohmann::json document = {{"LogicVersion", FloatToText(logicVersion)}};
  if (!verJump.empty()) document["VerJump"] = verJump;
  document["ArchiveSeal"] = seal.ToJson();
  return document.dump();
}

std::string SignedDocumentText(float logicVersion, const std::map<std::string, std::string>& verJump,
                               const ArchiveSeal& seal, std::uint64_t publication, const Key32& signingKey) {
  nlohmann::json document = nlohmann::json::parse(DocumentText(logicVersion, verJump, seal));
  document["Publication"] = publication;
  document["DocumentSignature"] =
      SignDocument(DocumentSignedMessage(publication, FloatToText(logicVersion), verJump, seal), signingKey);
  return document.dump();
}

fs::path VersionFolder(const fs::path& outDir, const std::string& platform, const std::string& appVersion,
                       const std::string& channelGroup) {
  for (const std::string* part : {&platform, &appVersion, &channelGroup}) {
    if (!IsSafeFolderName(*part)) throw std::invalid_argument("\"" + *part + "\" cannot name a published folder");
  }
  return outDir / platform / appVersion / channelGroup;
}

void WriteVersionFolder(const fs::path& folder, std::span<const std::uint8_t> documentBody,
                        std::span<const std::uint8_t> archive) {
  auto staging = engine::StagingDirectory::Create(folder);
  if (!staging) throw std::runtime_error("cannot stage " + folder.string() + ": " + staging.error());
  WriteBytes(staging->path() / "ll.lib", archive);
  WriteBytes(staging->path() / "AppInfo.html", documentBody);
  // Served files are public; the staging folder is made private by default.
  std::error_code ec;
  fs::permissions(staging->path(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  fs::perm_options::replace, ec);
  if (const engine::Status committed = staging->Commit(true); !committed) {
    throw std::runtime_error("cannot publish " + folder.string() + ": " + committed.error());
  }
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid());
  try {
    WriteBytes(temp, bytes);
    fs::rename(temp, path);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
}

namespace {

// The document published in `folder` before, deciphered; nothing when there is none.
std::optional<nlohmann::json> PublishedDocument(const fs::path& folder, const Key32& documentKey) {
  std::error_code ec;
  if (!fs::is_regular_file(folder / "AppInfo.html", ec)) return std::nullopt;
  const auto plain = EnByteUtils::DecryptBytes(ReadBytes(folder / "AppInfo.html"), documentKey);
  if (!plain) throw std::runtime_error("the published " + (folder / "AppInfo.html").string() + " does not decipher");
  nlohmann::json document = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
  if (!document.is_object())
    throw std::runtime_error("the published " + (folder / "AppInfo.html").string() + " is not a document");
  return document;
}

}  // namespace

std::uint64_t ReadPublicationCount(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return 0;
  const auto bytes = ReadBytes(path);
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::uint64_t count = 0;
  const auto [end, parseError] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (parseError != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw std::runtime_error(path.string() + " does not hold a publication count");
  }
  return count;
}

void WritePublicationCount(const fs::path& path, std::uint64_t count) {
  const std::string text = std::to_string(count) + "\n";
  WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Published Publish(const PublishRequest& request) {
  if (!std::isfinite(request.logicVersion) || request.logicVersion <= 0) {
    throw std::invalid_argument("logic version " + FloatToText(request.logicVersion) + " is not positive");
  }
  if (request.jumpVersion && !IsSafeFolderName(*request.jumpVersion)) {
    throw std::invalid_argument("\"" + *request.jumpVersion + "\" cannot name a published folder");
  }
  const PackageKeys& package = request.package;
  Published published;
  published.folder = VersionFolder(request.outDir, package.platform, package.appVersion, package.channelGroup);
  published.logicVersionText = FloatToText(request.logicVersion);
  published.publication = request.publication;
  if (const auto earlier = PublishedDocument(published.folder, request.documentKey)) {
    const auto version = earlier->find("LogicVersion");
    const auto text = version != earlier->end() && version->is_string() ? version->get<std::string>() : std::string();
    const auto earlierVersion = ParseVersionFloat(text);
    if (earlierVersion && *earlierVersion > request.logicVersion && !request.republish) {
      throw std::invalid_argument("logic version " + published.logicVersionText + " is older than the published " +
                                  text + " (republish to roll back)");
    }
    // Each publication is numbered above the one it replaces.
    const auto number = earlier->find("Publication");
    const std::uint64_t earlierNumber =
        number != earlier->end() && number->is_number_unsigned() ? number->get<std::uint64_t>() : 0;
    if (published.publication <= earlierNumber) published.publication = earlierNumber + 1;
  }
  if (published.publication == 0) published.publication = 1;
  published.archive = BuildModuleArchive(request.modulesDir, package.moduleKey);

  const ArchiveSeal seal = ArchiveSeal::Create(published.archive, published.logicVersionText, request.signingKey);
  std::map<std::string, std::string> verJump;
  if (request.jumpVersion) verJump.emplace(package.appVersion, *request.jumpVersion);
  published.documentText =
      SignedDocumentText(request.logicVersion, verJump, seal, published.publication, request.signingKey);
  const auto* plain = reinterpret_cast<const std::uint8_t*>(published.documentText.data());
  const auto body = EnByteUtils::EncryptBytes({plain, published.documentText.size()}, request.documentKey);

  WriteVersionFolder(published.folder, body, published.archive);
  if (request.shippedArchive) WriteFileAtomically(*request.shippedArchive, published.archive);
  return published;
}

}  // namespace publishing
