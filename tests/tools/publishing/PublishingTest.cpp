// The publishing side: the module key it derives from a package is the player's, the tree it
// writes is what the player reads, names that could leave the tree are refused, and the signing
// key is made once and kept private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/util/TextEncoding.h"
#include "engine/archive/ZipArchive.h"
#include "engine/base/Hex.h"
#include "startup/modules/EnTUtils.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/VersionCheckDefaults.h"
#include "startup/version/VersionDocument.h"
#include "support/TempDir.h"
#include "tools/publishing/Publisher.h"
#include "tools/publishing/SigningKey.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const fs::path kSamplePackage = fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package";
const fs::path kModules = fs::path(GAMECORE_BINARY_DIR) / "logic";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned Mode(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

Key32 DocumentKey() {
  Key32 key{};
  ParseKeyHex(version_check_defaults::kDocumentKeyHex, key);
  return key;
}

publishing::PublishRequest Request(const fs::path& out, const Key32& signingKey) {
  publishing::PublishRequest request;
  request.modulesDir = kModules;
  request.package = publishing::ReadPackageKeys(kSamplePackage);
  request.logicVersion = 1.5f;
  request.outDir = out;
  request.signingKey = signingKey;
  request.documentKey = DocumentKey();
  return request;
}

TEST(PackageKeys, SamplePackageGivesThePlayersModuleKey) {
  const auto keys = publishing::ReadPackageKeys(kSamplePackage);
  EXPECT_EQ(keys.platform, "Android");
  EXPECT_EQ(keys.appVersion, "1.0.0");
  EXPECT_EQ(keys.channelGroup, "official");
  // The key the player derives from the same scene pieces and base text.
  EXPECT_EQ(Utf16ToUtf8(keys.moduleKey), "cKTOXHwA9A1GWpKS");
}

TEST(PackageKeys, MissingPiecesAreNamed) {
  TempDir package;
  fs::copy(kSamplePackage, package.path(), fs::copy_options::recursive);
  const fs::path scene = package.path() / "Scenes" / "Launch.scene.json";
  std::ofstream(scene, std::ios::trunc) << R"({"name": "Launch", "objects": [{"name": "Other"}]})";
  try {
    publishing::ReadPackageKeys(package.path());
    FAIL() << "a scene without key pieces must not publish";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SceneEnKey"), std::string::npos) << e.what();
  }
  fs::remove(package.path() / "StreamingAssets" / "Android" / "AppChannelSetting.cfg");
  EXPECT_THROW(publishing::ReadPackageKeys(package.path()), std::runtime_error);
}

TEST(Publisher, WritesTheTreeThePlayerReads) {
  TempDir out;
  const Key32 signingKey = publishing::NewSigningKey();
  auto request = Request(out.path(), signingKey);
  request.logicVersion = 1.50f;
  request.jumpVersion = "1.1.0";
  request.shippedArchive = out.path() / "shipped" / "ll.lib";
  const auto published = publishing::Publish(request);

  const fs::path folder = out.path() / "Android" / "1.0.0" / "official";
  EXPECT_EQ(published.folder, folder);
  const auto body = ReadBytes(folder / "AppInfo.html");
  const auto plain = EnByteUtils::DecryptBytes(body, DocumentKey());
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::string(plain->begin(), plain->end()), published.documentText);

  const auto document = nlohmann::json::parse(published.documentText);
  EXPECT_EQ(document["LogicVersion"], "1.5");
  EXPECT_EQ(document["VerJump"], (nlohmann::json{{"1.0.0", "1.1.0"}}));
  const auto seal = ArchiveSeal::FromJson(document["ArchiveSeal"]);
  ASSERT_TRUE(seal.has_value());
  const auto archive = ReadBytes(folder / "ll.lib");
  EXPECT_EQ(archive, published.archive);
  EXPECT_EQ(ReadBytes(*request.shippedArchive), archive);
  const engine::Status verified = seal->Verify(archive, "1.5", ArchiveSeal::PublicKeyOf(signingKey));
  EXPECT_TRUE(verified) << (verified ? "" : verified.error());
  EXPECT_EQ(published.documentText.find(Utf16ToUtf8(request.package.moduleKey)), std::string::npos);

  // The archive holds exactly the three modules, each deciphering to the built file.
  const auto zip = engine::ZipArchive::OpenView(archive);
  ASSERT_TRUE(zip.isOpen()) << zip.error();
  ASSERT_EQ(zip.entryCount(), publishing::kModuleNames.size());
  for (std::size_t i = 0; i < publishing::kModuleNames.size(); ++i) {
    const std::string& name = publishing::kModuleNames[i];
    EXPECT_EQ(zip.Entry(i)->name, name);
    const auto entry = zip.ReadEntry(i);
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(EnTUtils::DecryptBytes(*entry, request.package.moduleKey), ReadBytes(kModules / name)) << name;
  }
}

TEST(Publisher, RepublishingReplacesTheWholeFolder) {
  TempDir out;
  const Key32 signingKey = publishing::NewSigningKey();
  publishing::Publish(Request(out.path(), signingKey));
  const fs::path folder = out.path() / "Android" / "1.0.0" / "official";
  std::ofstream(folder / "stale") << "left by hand";
  auto request = Request(out.path(), signingKey);
  request.logicVersion = 2;
  publishing::Publish(request);
  EXPECT_FALSE(fs::exists(folder / "stale"));
  std::vector<std::string> siblings;
  for (const auto& entry : fs::directory_iterator(folder.parent_path())) siblings.push_back(entry.path().filename());
  EXPECT_EQ(siblings, std::vector<std::string>{"official"}) << "no staging folder is left";
  const auto document = EnByteUtils::DecryptBytes(ReadBytes(folder / "AppInfo.html"), DocumentKey());
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(nlohmann::json::parse(*document)["LogicVersion"], "2");
}

TEST(Publisher, DocumentsAreSignedAndNumberedAndOnlyARepublishGoesBack) {
  TempDir out;
  const Key32 signingKey = publishing::NewSigningKey();
  const Key32 publicKey = ArchiveSeal::PublicKeyOf(signingKey);
  auto request = Request(out.path(), signingKey);
  std::vector<std::uint64_t> numbers;
  auto publish = [&](float version, bool republish) {
    request.logicVersion = version;
    request.republish = republish;
    const auto published = publishing::Publish(request);
    const auto document = VersionDocument::FromText(published.documentText);
    ASSERT_TRUE(document.ok()) << document.error();
    const engine::Status verified = document->VerifySignature(publicKey);
    EXPECT_TRUE(verified.ok()) << (verified ? "" : verified.error());
    EXPECT_EQ(document->publication, published.publication);
    numbers.push_back(published.publication);
    // Any change to what is signed breaks the signature.
    auto changed = *document;
    changed.publication += 1;
    EXPECT_FALSE(changed.VerifySignature(publicKey).ok());
    changed = *document;
    changed.verJump["1.0.0"] = "9.9.9";
    EXPECT_FALSE(changed.VerifySignature(publicKey).ok());
    EXPECT_FALSE(document->VerifySignature(ArchiveSeal::PublicKeyOf(publishing::NewSigningKey())).ok());
  };
  publish(1.1f, false);
  publish(1.2f, false);
  EXPECT_THROW(publish(1.1f, false), std::invalid_argument) << "an older version needs a republish";
  publish(1.1f, true);
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2, 3}));
  // A count from elsewhere (the publisher's key folder) is kept when it is higher.
  request.publication = 10;
  publish(1.3f, false);
  EXPECT_EQ(numbers.back(), 10u);
  for (float bad : {0.0f, -1.0f}) {
    request.logicVersion = bad;
    EXPECT_THROW(publishing::Publish(request), std::invalid_argument) << bad;
  }
  const fs::path counter = out.path() / "keys" / "publication";
  EXPECT_EQ(publishing::ReadPublicationCount(counter), 0u);
  publishing::WritePublicationCount(counter, 41);
  EXPECT_EQ(publishing::ReadPublicationCount(counter), 41u);
  std::ofstream(counter, std::ios::trunc) << "many";
  EXPECT_THROW(publishing::ReadPublicationCount(counter), std::runtime_error);
}

TEST(Publisher, NamesThatCouldLeaveTheTreeAreRefused) {
  TempDir out;
  const Key32 signingKey = publishing::NewSigningKey();
  for (const char* appVersion : {"", ".", "..", "../x", "a/b", "a\\b", "a\nb"}) {
    auto request = Request(out.path() / "tree", signingKey);
    request.package.appVersion = appVersion;
    EXPECT_THROW(publishing::Publish(request), std::invalid_argument) << appVersion;
  }
  auto request = Request(out.path() / "tree", signingKey);
  request.jumpVersion = "../1.1.0";
  EXPECT_THROW(publishing::Publish(request), std::invalid_argument);
  EXPECT_FALSE(fs::exists(out.path() / "tree" / "Android" / "1.0.0")) << "nothing is written";
}

TEST(SigningKey, MadeOnFirstUseKeptPrivateAndReused) {
  TempDir keys;
  const fs::path folder = keys.path() / "keys";
  bool created = false;
  const Key32 first = publishing::LoadOrCreateSigningKey(folder, created);
  EXPECT_TRUE(created);
  EXPECT_EQ(Mode(folder / publishing::kSigningKeyFile), 0600u);
  EXPECT_EQ(Mode(folder), 0700u);
  std::ifstream pub(folder / publishing::kPublicKeyFile);
  std::string publicHex;
  pub >> publicHex;
  const Key32 publicKey = ArchiveSeal::PublicKeyOf(first);
  EXPECT_EQ(publicHex, engine::HexText(publicKey));

  EXPECT_EQ(publishing::LoadOrCreateSigningKey(folder, created), first);
  EXPECT_FALSE(created);

  std::ofstream(folder / publishing::kSigningKeyFile, std::ios::trunc) << "not a key";
  EXPECT_THROW(publishing::LoadOrCreateSigningKey(folder, created), std::runtime_error);
}

std::string RunCommand(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  status = pipe ? ::pclose(pipe) : -1;
  return output;
}

TEST(PublisherTool, PublishesWithAKeyMadeOnFirstUse) {
  TempDir work;
  const std::string tool = (fs::path(GAMECORE_BINARY_DIR) / "publisher").string();
  const std::string common = tool + " --modules " + kModules.string() + " --package " + kSamplePackage.string() +
                             " --out " + (work.path() / "out").string() + " --keys " + (work.path() / "keys").string();
  int status = 0;
  std::string output = RunCommand(common + " --version 1.50", status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("created a signing key"), std::string::npos) << output;
  EXPECT_NE(output.find("published logic version 1.5"), std::string::npos) << output;
  EXPECT_TRUE(fs::is_regular_file(work.path() / "out" / "Android" / "1.0.0" / "official" / "ll.lib"));

  output = RunCommand(common + " --version 2 --app-version 1.1.0", status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("created a signing key"), std::string::npos) << "the key is reused";
  EXPECT_TRUE(fs::is_regular_file(work.path() / "out" / "Android" / "1.1.0" / "official" / "AppInfo.html"));

  output = RunCommand(common + " --version abc", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("--version must be a number"), std::string::npos) << output;
  output = RunCommand(tool + " --version 1", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("missing --modules"), std::string::npos) << output;
}

// Key files are regular files read with a bound, the document key is never all zeros, the signing
// key's permissions are checked, and an option written with its value attached is named only.
TEST(PublisherTool, KeysAndOptionValuesAreCheckedBeforeUse) {
  TempDir work;
  const std::string tool = (fs::path(GAMECORE_BINARY_DIR) / "publisher").string();
  const fs::path keys = work.path() / "keys";
  const std::string common = tool + " --modules " + kModules.string() + " --package " + kSamplePackage.string() +
                             " --out " + (work.path() / "out").string() + " --keys " + keys.string() + " --version 1";
  std::ofstream(work.path() / "zero.key") << std::string(64, '0') << "\n";
  ASSERT_EQ(::mkfifo((work.path() / "fifo.key").c_str(), 0600), 0);

  struct Case {
    std::string arguments;
    const char* message;
  };
  const Case cases[] = {
      {" --document-key-file " + (work.path() / "zero.key").string(), "all zeros"},
      {" --document-key-file " + (work.path() / "fifo.key").string(), "not a regular file"},
      {" --document-key=hunter2", "unknown option --document-key="},
      {" --document-key-file=hunter2", "unknown option --document-key-file="},
  };
  for (const Case& c : cases) {
    int status = 0;
    const std::string output = RunCommand(common + c.arguments, status);
    EXPECT_NE(status, 0) << c.arguments;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.arguments << "\n" << output;
    EXPECT_EQ(output.find("hunter2"), std::string::npos) << output;
  }
  EXPECT_FALSE(fs::exists(work.path() / "out" / "Android"));

  int status = 0;
  std::string output = RunCommand(common, status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("can be read by group or others"), std::string::npos) << output;
  fs::permissions(keys / publishing::kSigningKeyFile, fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::add);
  output = RunCommand(common, status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("can be read by group or others"), std::string::npos) << output;

  // A signing key file that is a FIFO is refused, never waited on.
  fs::remove(keys / publishing::kSigningKeyFile);
  ASSERT_EQ(::mkfifo((keys / publishing::kSigningKeyFile).c_str(), 0600), 0);
  output = RunCommand(common, status);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("not a regular file"), std::string::npos) << output;
}

}  // namespace
