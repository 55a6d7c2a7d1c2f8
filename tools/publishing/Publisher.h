#pragma once
// Publishing a logic version: the built modules enciphered under the package's module key and
// packed as "ll.lib", and the enciphered version document "AppInfo.html" that names the logic
// version, an optional version jump and the archive's seal, in the folder the version service
// serves: "{platform}/{app version}/{channel group}/".
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckSettings.h"
#include "tools/publishing/PackageKeys.h"

namespace publishing {

// The module files of one logic version, in load order.
inline const std::vector<std::string> kModuleNames = {"Model", "Hotfix", "l"};

// A ZIP of the modules of `modulesDir`, each enciphered with the module cipher under `moduleKey`.
// Throws std::runtime_error when a module is missing or the archive cannot be written.
std::vector<std::uint8_t> BuildModuleArchive(const std::filesystem::path& modulesDir, std::u16string_view moduleKey);

// The plain document text: "LogicVersion" (the float's text form), "VerJump" when not empty,
// and "ArchiveSeal".
std::string DocumentText(float logicVersion, const std::map<std::string, std::string>& verJump,
                         const ArchiveSeal& seal);

// DocumentText with "Publication" and the publisher's "DocumentSignature" (under `signingKey`).
std::string SignedDocumentText(float logicVersion, const std::map<std::string, std::string>& verJump,
                               const ArchiveSeal& seal, std::uint64_t publication, const Key32& signingKey);

// "{outDir}/{platform}/{appVersion}/{channelGroup}"; throws std::invalid_argument when a part
// cannot name one folder.
std::filesystem::path VersionFolder(const std::filesystem::path& outDir, const std::string& platform,
                                    const std::string& appVersion, const std::string& channelGroup);

// Puts "AppInfo.html" and "ll.lib" into `folder`, replacing it as a whole in one rename, so a
// server never serves a document beside another version's archive.
void WriteVersionFolder(const std::filesystem::path& folder, std::span<const std::uint8_t> documentBody,
                        std::span<const std::uint8_t> archive);

// Writes `bytes` to `path` through a temporary file renamed into place.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

struct PublishRequest {
  std::filesystem::path modulesDir;
  PackageKeys package;  // appVersion may be overridden before publishing
  float logicVersion = 0;
  std::optional<std::string> jumpVersion;  // VerJump: the package's app version to this one
  std::filesystem::path outDir;
  Key32 signingKey{};
  Key32 documentKey{};
  std::optional<std::filesystem::path> shippedArchive;  // also write ll.lib here
  // The document's publication number: at least this, and above the number of the document
  // already published in the folder (1 for the first).
  std::uint64_t publication = 0;
  // Allows a logic version lower than the one published in the folder: an operator's rollback,
  // published as a newer document that players accept.
  bool republish = false;
};

struct Published {
  std::filesystem::path folder;
  std::string logicVersionText;
  std::string documentText;  // plain; carries no secret
  std::uint64_t publication = 0;
  std::vector<std::uint8_t> archive;
};

// The publication count kept in `path` (0 when there is none yet), and writing it back.
// Throws std::runtime_error for a file that does not hold a count, or cannot be written.
std::uint64_t ReadPublicationCount(const std::filesystem::path& path);
void WritePublicationCount(const std::filesystem::path& path, std::uint64_t count);

// Throws std::runtime_error (or std::invalid_argument: a version that is not positive, or lower
// than the published one without `republish`) and leaves the earlier tree as it was.
Published Publish(const PublishRequest& request);

}  // namespace publishing
