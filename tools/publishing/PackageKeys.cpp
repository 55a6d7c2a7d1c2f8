#include "tools/publishing/PackageKeys.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/platform/PlatformUtils.h"
#include "core/util/TextEncoding.h"
#include "engine/app/Resources.h"
#include "engine/base/FileRead.h"
#include "startup/modules/ModuleKeyDerivation.h"
#include "startup/version/VersionText.h"

namespace publishing {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kModuleKeyLength = 16;

std::string ReadFile(const fs::path& path) {
  engine::FileRead read = engine::ReadWholeFile(path);
  if (!read) throw std::runtime_error("cannot read " + path.string() + ": " + read.reason);
  return std::move(read.bytes);
}

json ReadJsonObject(const fs::path& path) {
  json value = json::parse(ReadFile(path), nullptr, false);
  if (value.is_discarded() || !value.is_object()) throw std::runtime_error(path.string() + " is not a JSON object");
  return value;
}

std::string TextOf(const json& object, const char* key, const fs::path& source) {
  auto it = object.find(key);
  auto text = it == object.end() ? std::nullopt : JsonTextForm(*it);
  if (!text) throw std::runtime_error(source.string() + " has no text \"" + key + "\"");
  return *text;
}

// The player's own resource lookup, so the publisher reads the files the player will.
fs::path FindResource(const fs::path& resources, const std::string& path) {
  fs::path file = engine::Resources::FindTextFile(resources, path);
  if (file.empty()) throw std::runtime_error("resource " + path + " not found under " + resources.string());
  return file;
}

std::int32_t Piece(const json& fields, const char* name) {
  auto it = fields.find(name);
  if (it == fields.end()) return 0;  // an editor field left unset keeps its default
  if (!it->is_number_integer()) throw std::runtime_error(std::string("key piece ") + name + " is not an integer");
  return it->get<std::int32_t>();
}

module_key::KeyPieces ReadKeyPieces(const fs::path& scenePath) {
  const json scene = ReadJsonObject(scenePath);
  const json* found = nullptr;
  std::vector<const json*> pending;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array()) {
    for (auto it = objects->rbegin(); it != objects->rend(); ++it) pending.push_back(&*it);
  }
  // The player finds the object "SceneEnKey" by name and takes its second key component.
  while (!pending.empty() && !found) {
    const json& node = *pending.back();
    pending.pop_back();
    if (node.value("name", "") == "SceneEnKey") {
      if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const json& component : *components) {
          if (component.value("type", "") == "SceneEnKey2") found = &component;
        }
      }
      if (!found) throw std::runtime_error(scenePath.string() + ": \"SceneEnKey\" has no SceneEnKey2 component");
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (auto it = children->rbegin(); it != children->rend(); ++it) pending.push_back(&*it);
    }
  }
  if (!found) throw std::runtime_error(scenePath.string() + " has no object \"SceneEnKey\"");
  const json fields = found->value("fields", json::object());
  return {Piece(fields, "SceneKey1"), Piece(fields, "SceneKey2"), Piece(fields, "SceneKey3"),
          Piece(fields, "SceneKey4")};
}

}  // namespace

bool IsSafeFolderName(std::string_view text) {
  if (text.empty() || text == "." || text == "..") return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return IsValidUtf8(text);
}

PackageKeys ReadPackageKeys(const fs::path& packageDir) {
  PackageKeys keys;
  keys.platform = PlatformTypeName(PlatformUtils::PlatformTy());
  const json app = ReadJsonObject(packageDir / "app.json");
  const std::string firstScene = TextOf(app, "firstScene", packageDir / "app.json");
  const fs::path resources = packageDir / "Resources";

  const fs::path settingsPath = FindResource(resources, "Data/" + keys.platform + "/AppSetting");
  keys.appVersion = TextOf(ReadJsonObject(settingsPath), "Version", settingsPath);

  const fs::path channelPath = packageDir / "StreamingAssets" / keys.platform / "AppChannelSetting.cfg";
  keys.channelGroup =
      PlatformUtils::GetAppInfoChannel(TextOf(ReadJsonObject(channelPath), "ChannelGroup", channelPath));

  const auto pieces = ReadKeyPieces(packageDir / "Scenes" / (firstScene + ".scene.json"));
  const std::u16string client = module_key::ClientKey(pieces, Utf8ToUtf16(ReadFile(FindResource(resources, "Data/t"))));
  auto moduleKey = module_key::DllKey(client, kModuleKeyLength);
  if (!moduleKey) throw std::runtime_error("the base text Data/t is shorter than the module key");
  keys.moduleKey = std::move(*moduleKey);
  return keys;
}

}  // namespace publishing
