#include "engine/assets/AssetPackage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoad.h"
#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/base/RelativePath.h"
#include "engine/loop/Player.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kCatalogName = "catalog.json";

bool ReadStringList(const json& node, std::vector<std::string>& out) {
  if (!node.is_array()) return false;
  for (const auto& item : node) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

}  // namespace

AssetPackage::AssetPackage(Player& player) : player_(player) {
  bundlesDir_ = (fs::path(player_.settings().packageDir) / "Bundles").string();
  ReadCatalog();
  hookId_ = player_.AddFrameHook(FramePhase::Input, [this] { Step(); });
}

AssetPackage::~AssetPackage() { player_.RemoveFrameHook(hookId_); }

AssetPackage& AssetPackage::Current() {
  Player* player = Player::Current();
  if (!player) throw std::logic_error("the asset package is used without a running player");
  return player->Service<AssetPackage>();
}

void AssetPackage::ReadCatalog() {
  fs::path file = fs::path(bundlesDir_) / kCatalogName;
  const FileRead read = ReadWholeFile(file);
  if (read.status == FileReadStatus::Missing) {
    Debug::LogError("AssetPackage: no asset catalog at " + file.string());
    return;
  }
  if (!read) {
    Debug::LogError("AssetPackage: cannot read the asset catalog " + file.string() + ": " + read.reason);
    return;
  }
  json document = json::parse(read.bytes, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("assets") ||
      !document["assets"].is_array()) {
    Debug::LogError("AssetPackage: the asset catalog is not an object with an \"assets\" array: " + file.string());
    return;
  }
  std::size_t index = 0;
  for (const auto& node : document["assets"]) {
    AssetInfo info;
    bool ok = node.is_object() && node.contains("location") && node["location"].is_string() && node.contains("path") &&
              node["path"].is_string() && node.contains("type") && node["type"].is_string();
    if (ok) {
      info.Address = node["location"].get<std::string>();
      info.AssetPath = node["path"].get<std::string>();
      info.AssetType = node["type"].get<std::string>();
      if (node.contains("tags")) ok = ReadStringList(node["tags"], info.AssetTags);
    }
    if (!ok) {
      Debug::LogError("AssetPackage: catalog record " + std::to_string(index) +
                      " needs the strings \"location\", \"path\", \"type\" and a string list \"tags\"; skipped");
    } else {
      catalog_.push_back(std::move(info));
    }
    ++index;
  }
}

std::vector<AssetInfo> AssetPackage::GetAssetInfos(std::string_view tag) const {
  std::vector<AssetInfo> out;
  for (const auto& info : catalog_)
    if (info.HasTag(tag)) out.push_back(info);
  return out;
}

AssetHandle AssetPackage::LoadAssetAsync(const AssetInfo& info, std::uint32_t priority) {
  std::string file =
      IsSafeRelativePath(info.AssetPath) ? (fs::path(bundlesDir_) / info.AssetPath).string() : std::string();
  return StartLoad(info, std::move(file), priority);
}

AssetHandle AssetPackage::LoadAssetAsync(std::string_view location, std::uint32_t priority) {
  for (const auto& info : catalog_)
    if (info.Address == location) return LoadAssetAsync(info, priority);
  auto load = std::make_shared<AssetLoad>();
  load->info.Address = std::string(location);
  load->Fail("no asset at location '" + std::string(location) + "'");
  return AssetHandle(std::move(load));
}

AssetHandle AssetPackage::StartLoad(AssetInfo info, std::string file, std::uint32_t priority) {
  auto load = std::make_shared<AssetLoad>();
  load->info = std::move(info);
  load->file = std::move(file);
  load->priority = priority;
  load->order = nextOrder_++;
  pending_.push_back(load);
  return AssetHandle(std::move(load));
}

void AssetPackage::Step() {
  // Loads completed synchronously or released meanwhile are no longer waiting.
  std::erase_if(pending_, [](const auto& l) { return l->released || l->status != EOperationStatus::Processing; });
  if (!pending_.empty()) {
    auto next = std::min_element(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
      return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
    });
    std::shared_ptr<AssetLoad> load = *next;
    pending_.erase(next);
    load->Run();
  }
  runner_.Update();
}

}  // namespace engine
