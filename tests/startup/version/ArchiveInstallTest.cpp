// Verifying and unpacking a staged module archive on the install's worker: a sealed archive
// lands whole in its folder; anything that fails verification or unpacking leaves the folder
// exactly as it was.
#include "startup/version/ArchiveInstall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/archive/StagingDirectory.h"
#include "engine/archive/ZipWriter.h"
#include "engine/base/Hex.h"
#include "support/TempDir.h"
#include "tools/publishing/SigningKey.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

void WaitUntilDone(const ArchiveInstall& install) {
  // Only guards against a hang; the install's speed is not under test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!install.isDone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(install.isDone());
}

class ArchiveInstallTest : public ::testing::Test {
 protected:
  ArchiveInstallTest() : signingKey_(publishing::NewSigningKey()) {
    staged_ = temp_.path() / ".ll.lib-1.5.part";
    folder_ = temp_.path() / "modules" / "1.5";
    WriteArchive();
    // The folder already holds an older file: a failed install must leave it alone.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "Model") << "installed";
  }

  void WriteArchive() const {
    // Stored, as the publisher stores enciphered modules.
    engine::ZipWriter writer = engine::ZipWriter::Create(staged_);
    const engine::ZipEntryOptions stored{.compress = false};
    writer.AddText("Model", "model bytes", stored);
    writer.AddText("Hotfix", std::string(300 * 1024, 'h'), stored);
    writer.AddText("l", "entry module", stored);
    EXPECT_TRUE(writer.Close()) << writer.error();
  }

  ArchiveInstall::Job Job(std::optional<std::string> streamed) const {
    ArchiveInstall::Job job;
    job.stagedPath = staged_.string();
    job.moduleFolder = folder_.string();
    job.version = "1.5";
    job.seal = ArchiveSeal::Create(ReadBytes(staged_), "1.5", signingKey_);
    job.publicKey = ArchiveSeal::PublicKeyOf(signingKey_);
    job.streamedDigest = std::move(streamed);
    job.moduleNames = {"Model", "Hotfix", "l"};
    return job;
  }
  std::string Digest() const { return engine::HexText(Sha256Of(ReadBytes(staged_))); }

  void ExpectUntouched() const {
    EXPECT_EQ(ReadText(folder_ / "Model"), "installed");
    EXPECT_FALSE(fs::exists(folder_ / "Hotfix"));
    for (const auto& entry : fs::directory_iterator(folder_.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().rfind(engine::StagingPrefix(folder_), 0), std::string::npos)
          << "left behind: " << entry.path();
    }
  }

  testing_support::TempDir temp_;
  Key32 signingKey_{};
  fs::path staged_;
  fs::path folder_;
};

TEST_F(ArchiveInstallTest, SealedArchiveIsUnpackedWithOrWithoutAStreamedDigest) {
  for (const bool streamed : {true, false}) {
    SCOPED_TRACE(streamed ? "digest computed while downloading" : "staged file hashed by the worker");
    fs::remove_all(folder_);
    WriteArchive();
    ArchiveInstall install(Job(streamed ? std::optional<std::string>(Digest()) : std::nullopt));
    WaitUntilDone(install);
    EXPECT_TRUE(install.succeeded()) << install.error();
    EXPECT_EQ(install.step(), ArchiveInstall::Step::Done);
    EXPECT_FALSE(fs::exists(staged_)) << "the staged archive goes once unpacked";
    EXPECT_EQ(ReadText(folder_ / "Model"), "model bytes");
    EXPECT_EQ(fs::file_size(folder_ / "Hotfix"), 300u * 1024);
    EXPECT_EQ(ReadText(folder_ / "l"), "entry module");
    const ModuleList modules = install.TakeModules();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].first, ReadBytes(folder_ / "Model"));
    EXPECT_EQ(modules[1].first, ReadBytes(folder_ / "Hotfix"));
    EXPECT_EQ(modules[2].first, ReadBytes(folder_ / "l"));
  }
}

TEST_F(ArchiveInstallTest, AnythingThatFailsLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    std::function<void(ArchiveInstall::Job&)> spoil;
  };
  const Case cases[] = {
      {"digest of other bytes", [](ArchiveInstall::Job& job) { job.streamedDigest = std::string(64, '0'); }},
      {"bytes changed after sealing, hashed by the worker",
       [this](ArchiveInstall::Job& job) {
         job.streamedDigest.reset();
         std::fstream file(staged_, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(40);
         file.put('X');
       }},
      {"sealed for another version", [](ArchiveInstall::Job& job) { job.version = "1.6"; }},
      {"another signer",
       [](ArchiveInstall::Job& job) { job.publicKey = ArchiveSeal::PublicKeyOf(publishing::NewSigningKey()); }},
      {"no staged file",
       [this](ArchiveInstall::Job& job) {
         job.streamedDigest.reset();
         fs::remove(staged_);
       }},
      {"sealed bytes that are no archive",
       [this](ArchiveInstall::Job& job) {
         std::ofstream(staged_, std::ios::binary | std::ios::trunc) << "not a zip archive";
         job.seal = ArchiveSeal::Create(ReadBytes(staged_), "1.5", signingKey_);
         job.streamedDigest = Digest();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArchiveInstall::Job job = Job(Digest());
    const auto original = ReadBytes(staged_);
    c.spoil(job);
    {
      ArchiveInstall install(std::move(job));
      WaitUntilDone(install);
      EXPECT_FALSE(install.succeeded());
      EXPECT_FALSE(install.error().empty());
      EXPECT_TRUE(install.TakeModules().empty());
      ExpectUntouched();
      EXPECT_FALSE(fs::exists(staged_)) << "a refused archive is never resumed from";
    }
    std::ofstream(staged_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
  }
}

}  // namespace
