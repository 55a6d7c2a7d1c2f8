#pragma once
// The game's folder layout and file operations: shipped files (inside the application package
// on Android), the persistent folder, resources by name, folder deletion, archive extraction
// and saving bytes.
#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/Resources.h"

class FileBaseUtils {
 public:
  static constexpr const char* GameResPath = "/Game/Res";
  // The folder of the downloaded logic modules, below the persistent folder.
  static constexpr const char* GameLogicPath = "/Game/4ca7f791f85e1cc7";
  static std::string gameLogicName;
  static std::unordered_map<std::string, std::string> MiscDict;

  // "{streaming-assets folder}/{platform name}", of the running player.
  static std::string StreamingAssetsPath();

  // Path join of "{persistent folder}/{platform}/{url}" and `filename`. A `filename` that is
  // rooted, or a `url` or `filename` with a ".." level, is refused: logged, and "" returned.
  static std::string PersistentReadPath(const std::string& url, const std::string& filename);
  // Path join of StreamingAssetsPath() + `url` and `filename`, with the same checks.
  static std::string StreamingAssetsPathReadPath(const std::string& url, const std::string& filename);
  // The shipped file's text (UTF-8), or nothing when no bytes came. Off Android a missing file
  // raises FileNotFoundException.
  static std::optional<std::string> StreamingAssetsPathReadString_UTF8(const std::string& url,
                                                                       const std::string& filename);
  static std::string HotfixDllPathFromSteamingAsset(const std::string& fileName);
  // A shipped or local file's bytes, or nothing.
  static std::optional<std::vector<std::uint8_t>> SyncReadStreamFile(const std::string& path);
  static std::shared_ptr<engine::TextAsset> LoadResourceFile(const std::string& folderDir, const std::string& fileName);
  static bool DeleteDirectory(const std::string& path);
  // Extracts the ZIP archive into `fileDir`, keeping files there that the archive does not
  // hold. All or nothing: the folder changes only once every entry is written. Hostile entry
  // names (rooted, "..", links) refuse the whole archive. Errors raise IOException. With
  // `bytesWritten`, the bytes unpacked so far are counted there (another thread may read it).
  static void UnGzipDirectoryFile(std::istream& zipData, const std::string& fileDir,
                                  std::atomic<std::uint64_t>* bytesWritten = nullptr);
  static void UnGzipDirectoryFile(std::span<const std::uint8_t> zipData, const std::string& fileDir);
  static std::string AbsolutePathToAssetPath(const std::string& path);
  // The text before the last "/"; ArgumentOutOfRangeException without one.
  static std::string GetDirectoryPath(const std::string& detailPath);
  // Replaces the file with exactly these bytes (never a half-written file); errors are logged.
  static void SaveBytes(const std::string& filePath, std::span<const std::uint8_t> bytes);

 private:
  static std::string mPersistentDataPath();
};
