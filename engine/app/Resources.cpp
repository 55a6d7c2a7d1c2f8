/*
 * Loads package resources by extensionless path as text assets or prefabs. The root comes from the
 * current player's settings on each call. Text lookups go through FindTextFile and then MakeAsset,
 * a prefab has one fixed file name and is parsed as JSON, and a folder load sends the files it
 * lists through MakeAsset too. Paths are checked before they are joined to the root.
 */
#include "engine/app/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/base/RelativePath.h"
#include "engine/loop/Player.h"
#include "engine/serialize/Prefab.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Empty when there is no current player. Callers test for that, because a path joined to an empty
// root would be relative to the working directory.
fs::path ResourcesRoot() {
  Player* player = Player::Current();
  return player ? fs::path(player->settings().packageDir) / "Resources" : fs::path();
}

std::shared_ptr<TextAsset> MakeAsset(const fs::path& file, std::string_view path) {
  FileRead read = ReadWholeFile(file);
  if (!read) return nullptr;
  return std::make_shared<TextAsset>(file.stem().string(), std::move(read.bytes), std::string(path));
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) { return IsSafeRelativePath(path); }

fs::path Resources::FindTextFile(const fs::path& root, std::string_view path) {
  if (root.empty() || !IsSafeRelativePath(path)) return {};
  fs::path base = root / std::string(path);
  static constexpr std::array<const char*, 5> kOrder = {".json", ".txt", ".bytes", ".html", ".cfg"};
  std::error_code ec;
  for (const char* ext : kOrder) {
    // Appended rather than set with replace_extension, so a dot in the name survives: "v1.2"
    // becomes "v1.2.json", not "v1.json".
    fs::path candidate = base;
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  fs::path folder = base.parent_path();
  // Fallback for other extensions: "Data/a" matches Data/a.xml by its stem. A stem drops just the
  // last extension, so a.b.xml has the stem "a.b" and does not match.
  std::string stem = base.filename().string();
  if (!fs::is_directory(folder, ec)) return {};
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().stem().string() == stem) return entry.path();
  }
  return {};
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
  const fs::path file = FindTextFile(ResourcesRoot(), path);
  return file.empty() ? nullptr : MakeAsset(file, path);
}

std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path) {
  if (!IsSafeRelativePath(path)) return nullptr;
  fs::path root = ResourcesRoot();
  if (root.empty()) return nullptr;
  fs::path file = root / (std::string(path) + ".prefab.json");
  const FileRead read = ReadWholeFile(file);
  if (!read) return nullptr;
  // The last argument turns exceptions off, so bad JSON yields a discarded value to test for.
  auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("Resources: malformed prefab " + std::string(path));
    return nullptr;
  }
  return std::make_shared<Prefab>(std::string(path), std::move(doc));
}

std::vector<std::shared_ptr<TextAsset>> Resources::LoadAllText(std::string_view folder) {
  std::vector<std::shared_ptr<TextAsset>> result;
  if (!folder.empty() && !IsSafeRelativePath(folder)) return result;
  fs::path dir = ResourcesRoot() / std::string(folder);
  std::error_code ec;
  if (ResourcesRoot().empty() || !fs::is_directory(dir, ec)) return result;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a stable order, whatever the file system's
  for (const auto& file : files) {
    // An empty folder means the root itself, so no slash is put in front: a.txt gets the path "a"
    // there and "Data/a" in "Data".
    std::string rel = folder.empty() ? file.stem().string() : std::string(folder) + "/" + file.stem().string();
    if (auto asset = MakeAsset(file, rel)) result.push_back(std::move(asset));
  }
  return result;
}

}  // namespace engine
