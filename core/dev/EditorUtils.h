#pragma once
// The player-build versions of editor-only operations: the asset-database and scene calls
// answer "none" and change nothing (there is no editor), and LogWithoutStackTrace logs one
// entry without a stack trace.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MAsyncOperation;

class EditorUtils {
 public:
  static std::optional<std::vector<std::string>> GetAssetPathsFromAssetBundleAndAssetName(
      std::string_view assetBundleName, std::string_view assetName);
  template <class T>
  static std::shared_ptr<T> LoadAssetAtPath(std::string_view /*assetPath*/) {
    return nullptr;
  }
  static std::shared_ptr<MAsyncOperation> LoadLevelAsyncInPlayMode(std::string_view path);
  static std::string SelectObjectPathInfo(std::string_view dirName);
  static void MakeSureDirExist(std::string_view dir);
  static void MakeSureFileDirExists(std::string_view filePath);

  // Writes `msg` to the engine's normal log with stack traces of normal entries switched off,
  // then restores the mode that was in force before, also when logging throws.
  static void LogWithoutStackTrace(std::string_view msg);
};
