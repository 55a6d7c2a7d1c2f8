#include "engine/app/Application.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {

// Per-player application state: identity read once from the package, reachability set by the host.
struct ApplicationState {
  explicit ApplicationState(Player& player) {
    std::string path = player.settings().packageDir + "/app.json";
    const FileRead read = ReadWholeFile(path);
    if (!read) {
      // A package without identity has empty texts; one that cannot be read says why.
      if (read.status != FileReadStatus::Missing)
        Debug::LogError("Application: cannot read " + path + ": " + read.reason);
      return;
    }
    auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!doc.is_object()) {
      Debug::LogError("Application: malformed " + path);
      return;
    }
    auto text = [&](const char* key) {
      return doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : std::string();
    };
    identifier = text("identifier");
    productName = text("productName");
    installerName = text("installerName");
    buildGUID = text("buildGUID");
    version = text("version");
  }
  std::string identifier, productName, installerName, buildGUID, version;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

ApplicationState* State() {
  Player* player = Player::Current();
  return player ? &player->Service<ApplicationState>() : nullptr;
}

std::string Field(std::string ApplicationState::*member) {
  auto* state = State();
  return state ? state->*member : std::string();
}

}  // namespace

std::string Application::persistentDataPath() {
  Player* player = Player::Current();
  if (!player) return {};
  const std::string& dir = player->settings().dataDir;
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string Application::streamingAssetsPath() {
  Player* player = Player::Current();
  if (!player) return {};
  // Inside an installed package the shipped files are entries of the APK, addressed the way
  // Android's players do; without one (an unpacked run) they are a plain folder.
  const std::string& apk = player->settings().apkPath;
  if (!apk.empty()) return "jar:file://" + apk + "!/assets";
  return player->settings().packageDir + "/StreamingAssets";
}

std::string Application::dataPath() {
  Player* player = Player::Current();
  return player ? player->settings().packageDir : std::string();
}

std::string Application::identifier() { return Field(&ApplicationState::identifier); }
std::string Application::productName() { return Field(&ApplicationState::productName); }
std::string Application::installerName() { return Field(&ApplicationState::installerName); }
std::string Application::buildGUID() { return Field(&ApplicationState::buildGUID); }
std::string Application::version() { return Field(&ApplicationState::version); }

// The system is an Android game; the stand-in platform reports itself as one.
RuntimePlatform Application::platform() { return RuntimePlatform::Android; }

NetworkReachability Application::internetReachability() {
  auto* state = State();
  return state ? state->reachability : NetworkReachability::NotReachable;
}

void Application::SetInternetReachability(NetworkReachability value) {
  if (auto* state = State()) state->reachability = value;
}

void Application::Quit() {
  if (Player* player = Player::Current()) player->RequestQuit();
}

bool Application::isQuitRequested() {
  Player* player = Player::Current();
  return player && player->quitRequested();
}

}  // namespace engine
