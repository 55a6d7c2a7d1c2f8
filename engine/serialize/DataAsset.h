#pragma once
// Editor-made asset objects with serialised fields that belong to no scene object. Each is a
// JSON file in the package, Resources/<path>.asset.json:
//   {"type": "NumSpriteAtlas", "fields": {"SpriteList": [{"Name": "0", "Sp": "Textures/Digits#0"}]}}
// Fields are declared once per type with VisitFields, as components declare theirs. A field of
// type std::shared_ptr<SomeAsset> in a component, prefab or other asset names the asset by path;
// it is loaded on first reference and shared: one instance per path while in use.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual std::string_view TypeName() const = 0;
  virtual void VisitFields(FieldVisitor&) {}

  // The resource path the asset was loaded from; empty for one made in code.
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

// Data asset types by name, for the "type" of an asset file.
class DataAssetRegistry {
 public:
  using Factory = std::function<std::shared_ptr<DataAsset>()>;
  static void Register(std::string name, Factory factory);
  template <class T>
  static bool Register(std::string name) {
    Register(std::move(name), [] { return std::make_shared<T>(); });
    return true;
  }
  static void Unregister(std::string_view name);
  static std::shared_ptr<DataAsset> Create(std::string_view name);
};

// Builds an asset from the text of an asset file; `file` names it in errors. Assets it refers to
// load through the current world. The error names the file and the field; nothing is kept.
Result<std::shared_ptr<DataAsset>> ReadDataAsset(std::string_view text, std::string_view file);

// Resources/<path>.asset.json of the current world's package, shared while in use; null with an
// error logged when the path is refused, the file is missing or the asset is malformed.
std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path);
void LogDataAssetTypeMismatch(std::string_view path, std::string_view actualType);

// Each data asset type names itself: static constexpr const char* kTypeName = "NumSpriteAtlas";
// its asset fields are of that kind, so a shared copy is never handed to a field of another type.

template <class T>
requires std::derived_from<T, DataAsset> && requires { T::kTypeName; }
struct AssetTraits<T> {
  static constexpr const char* kind = T::kTypeName;
  static std::string PathOf(const T& asset) { return asset.path(); }
  // Null, with an error logged, when the file holds an asset of another type.
  static std::shared_ptr<T> Load(std::string_view path) {
    auto asset = LoadDataAsset(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) LogDataAssetTypeMismatch(path, asset->TypeName());
    return typed;
  }
};

}  // namespace engine

// Registers a data asset type under its class name when the library loads.
#define ENGINE_REGISTER_DATA_ASSET(Type) \
  static const bool kDataAssetRegistered_##Type = ::engine::DataAssetRegistry::Register<Type>(#Type)
