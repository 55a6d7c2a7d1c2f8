#pragma once
// Resources of the package by path (without extension) under its "Resources" folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Prefab;

// A text or binary file loaded as a resource.
class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::string bytes, std::string path)
      : Object(std::move(name)), bytes_(std::move(bytes)), path_(std::move(path)) {}
  const std::string& text() const { return bytes_; }  // UTF-8
  const std::string& bytes() const { return bytes_; }
  const std::string& path() const { return path_; }

 private:
  std::string bytes_;
  std::string path_;
};

class Resources {
 public:
  // "Data/Android/AppSetting" finds Resources/Data/Android/AppSetting.* (first match by a fixed
  // extension order: .json .txt .bytes .html .cfg, then any); null when absent or the path escapes
  // the folder.
  static std::shared_ptr<TextAsset> LoadText(std::string_view path);
  // True for a path `LoadText` accepts: relative, without a ".." level or a backslash. Every
  // resource path from a data file goes through this check, so none can leave the folder.
  static bool IsSafePath(std::string_view path);
  // The file `LoadText` reads for `path` under a resources folder `root`; empty when there is
  // none or the path escapes the folder. Tools that read a package use the same lookup.
  static std::filesystem::path FindTextFile(const std::filesystem::path& root, std::string_view path);
  // A prefab (Resources/<path>.prefab.json); null when absent or malformed (error logged).
  static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);
  // Every resource directly in a folder, as text assets (for lookups by name within a folder).
  static std::vector<std::shared_ptr<TextAsset>> LoadAllText(std::string_view folder);
};

}  // namespace engine
