/*
 * Turns JSON files in the package's Resources folder into typed data assets and shares them within
 * a world. LoadDataAsset checks the path, looks in the world's cache and reads the file;
 * ReadDataAsset then creates the object through the registry and fills it by letting it visit its
 * fields with a JSON reader. Factories must therefore be registered before an asset of their type
 * is read. Parsing reports failures as error results, while loading logs them and returns null.
 */
#include "engine/serialize/DataAsset.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/base/FileRead.h"
#include "engine/base/RelativePath.h"
#include "engine/scene/World.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A local static is built on first use, so registration works even from static initialisers that
// run before this file's own. std::less<> allows lookups by string_view without building a string.
std::map<std::string, DataAssetRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, DataAssetRegistry::Factory, std::less<>> table;
  return table;
}

// An asset belongs to no scene, so it holds no object references; every asset it names must load.
class AssetReadContext final : public ReadContext {
 public:
  Object* ResolveReference(const json&, std::string_view what) override {
    throw SerializeError(std::string(what) + ": a data asset holds no scene object references");
  }
  std::shared_ptr<void> ResolveSharedAsset(const json&, std::string_view, std::string_view what) override {
    throw SerializeError(std::string(what) + ": shared assets are only for copies of live objects");
  }
  bool AssetsRequired() const override { return true; }
};

// Marks a path as loading for the life of one load, so that an asset reaching itself is refused.
class LoadingMark {
 public:
  // Keeps a reference to the table, which must outlive the mark, and its own copy of the path, so
  // the destructor erases exactly what was inserted.
  LoadingMark(SharedAssets& table, std::string path) : table_(table), path_(std::move(path)) {
    table_.loading.insert(path_);
  }
  ~LoadingMark() { table_.loading.erase(path_); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  SharedAssets& table_;
  std::string path_;
};

}  // namespace

// Registering a name again replaces the earlier factory.
void DataAssetRegistry::Register(std::string name, Factory factory) { Table()[std::move(name)] = std::move(factory); }

void DataAssetRegistry::Unregister(std::string_view name) {
  if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

std::shared_ptr<DataAsset> DataAssetRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

Result<std::shared_ptr<DataAsset>> ReadDataAsset(std::string_view text, std::string_view file) {
  const std::string where(file);
  // With exceptions turned off, a syntax error yields a discarded value, which the next line
  // tests.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return Error(where + ": not valid JSON");
  if (!document.is_object()) return Error(where + ": expected an object");
  const auto type = document.find("type");
  if (type == document.end() || !type->is_string()) return Error(where + ": \"type\" must be a string");
  auto asset = DataAssetRegistry::Create(type->get_ref<const std::string&>());
  if (!asset) return Error(where + ": unknown data asset type '" + type->get<std::string>() + "'");
  const auto fields = document.find("fields");
  // Leaving out "fields" is valid: {"type": "X"} gives the asset just as its factory made it.
  if (fields == document.end()) return asset;
  if (!fields->is_object()) return Error(where + ": \"fields\" must be an object");
  try {
    // The context makes the reader refuse scene and shared references by throwing SerializeError.
    // The catch below turns that into an error result, and the half-filled asset is dropped.
    AssetReadContext context;
    JsonFieldReader reader(*fields, context, where + ": " + type->get<std::string>());
    asset->VisitFields(reader);
  } catch (const SerializeError& e) {
    return Error(e.what());
  }
  return asset;
}

// Returns one shared instance per path and world for as long as someone holds it. The path has no
// extension: "items/a" is read from Resources/items/a.asset.json in the package folder.
std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path) {
  const std::string name(path);
  const std::string file = name + ".asset.json";
  World* world = World::Current();
  if (!world) {
    Debug::LogError("DataAsset: cannot load '" + file + "' outside a player");
    return nullptr;
  }
  if (!IsSafeRelativePath(path)) {
    Debug::LogError("DataAsset: path '" + name + "' refused: resource paths are relative, without '..' or '\\'");
    return nullptr;
  }
  SharedAssets& shared = world->sharedAssets();
  // The cache holds weak references, so an entry may have expired. Such a path is loaded again and
  // its entry overwritten.
  if (auto it = shared.byPath.find(path); it != shared.byPath.end())
    if (auto live = it->second.lock()) return std::static_pointer_cast<DataAsset>(live);
  // An asset enters the cache only once it is fully read. If reading "a" asks for "b" and "b" asks
  // for "a", the second request for "a" finds no cache entry but does find the loading mark, and
  // the endless recursion stops here.
  if (shared.loading.contains(path)) {
    Debug::LogError("DataAsset: '" + file + "' refers back to itself");
    return nullptr;
  }
  // Must follow the check above, which would otherwise trip over this load's own mark. The
  // destructor removes the mark on every return below, so a failed load can be tried again.
  LoadingMark mark(shared, name);
  const FileRead read = ReadWholeFile(fs::path(world->host().PackageDir()) / "Resources" / file);
  if (!read) {
    Debug::LogError("DataAsset: cannot read '" + file + "': " + read.reason);
    return nullptr;
  }
  auto asset = ReadDataAsset(read.bytes, file);
  if (!asset) {
    Debug::LogError("DataAsset: " + asset.error());
    return nullptr;
  }
  (*asset)->SetPath(name);
  // Only successful loads are recorded, so a missing or faulty file is read afresh on the next
  // request.
  shared.byPath[name] = *asset;
  return *asset;
}

void LogDataAssetTypeMismatch(std::string_view path, std::string_view actualType) {
  Debug::LogError("DataAsset: '" + std::string(path) + ".asset.json' holds a " + std::string(actualType) +
                  ", not the asset type of the field");
}

}  // namespace engine
