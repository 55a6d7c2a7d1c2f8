#pragma once
// A player on the manual clock with its own copy of the sample package, a loopback version
// service serving a tree made by the publishing core, and a signing key of its own.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "startup/modules/ModuleList.h"
#include "startup/version/VersionCheckSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/PlayerFixture.h"
#include "tools/publishing/Publisher.h"

class LoadDllHelper;
class Window_PureLoadBar;

namespace version_test {

class VersionCheckFixture : public testing_support::PlayerFixture {
 protected:
  VersionCheckFixture();
  ~VersionCheckFixture() override;
  // A small screen: the loading window is drawn every frame, and the tests step many frames.
  engine::PlayerSettings MakeSettings() override;

  // Copies the sample package with these settings (the host is the loopback server) and runs
  // the player on it. The shipped archive holds the built modules unless `shipped` is false.
  void MakePackage(const std::string& localVersion, bool shipped = true, const std::string& appVersion = "1.0.0");

  // Publishes the built modules as `version` for `appVersion` and serves the whole tree.
  publishing::Published Publish(float version, std::optional<std::string> jump = {},
                                const std::string& appVersion = "1.0.0");
  // Serves every file under the published folder at its path.
  void ServeTree();
  // "/Android/{appVersion}/official/{file}"
  static std::string ServedPath(const std::string& appVersion, const std::string& file);
  // Serves a plain document, signed as the publisher signs (keeping its "Publication", 1 when it
  // has none) and enciphered with the player's document key. Malformed documents go as they are.
  void ServeDocument(const std::string& appVersion, const std::string& plainText);
  std::string Signed(const std::string& plainText) const;

  // Adds the helper to "BridgeRoot" and starts the check with a recording callback.
  LoadDllHelper* StartCheck();
  // Frames with a little real time between them until `done` holds (false after `limit`).
  template <class Condition>
  bool RunUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) FrameWithRealTime();
    return done();
  }
  void FrameWithRealTime();
  // Runs until the modules are handed over or the window shows a message.
  bool RunUntilSettled();

  Window_PureLoadBar* window();
  bool messageShown();
  std::string messageText();
  std::string descText();
  void PressOk();

  std::filesystem::path ModuleFolder(const std::string& versionText) const;
  // The handed-over modules deciphered with the package's key; empty when not handed over.
  std::vector<ByteArray> DecipheredModules() const;
  static std::vector<ByteArray> BuiltModules();
  static std::filesystem::path BuildModules();

  // The modules Publish publishes.
  std::filesystem::path modulesDir_ = BuildModules();
  testsupport::LoopbackHttpServer server_;
  testing_support::TempDir package_;
  testing_support::TempDir published_;
  Key32 signingKey_{};
  publishing::PackageKeys keys_;
  int handOvers_ = 0;
  std::optional<ModuleList> handedOver_;
  std::string handedKey_;
  // The "LogicVersion" preference as the callback saw it: it is written only afterwards.
  bool prefSetDuringCallback_ = false;
};

}  // namespace version_test
