/*
 * Gives fixed empty answers for the asset and scene calls and does nothing for the directory
 * calls. Only LogWithoutStackTrace does real work, using a scope object to switch the log mode.
 */
#include "core/dev/EditorUtils.h"

#include "engine/base/Debug.h"

namespace {

class StackTraceModeScope {
 public:
  // The current mode is saved in the initializer list, before the body replaces it.
  StackTraceModeScope(engine::LogType type, engine::StackTraceLogType mode)
      : type_(type), saved_(engine::Debug::GetStackTraceLogType(type)) {
    engine::Debug::SetStackTraceLogType(type, mode);
  }
  ~StackTraceModeScope() { engine::Debug::SetStackTraceLogType(type_, saved_); }
  // A copy would restore the saved mode a second time.
  StackTraceModeScope(const StackTraceModeScope&) = delete;
  StackTraceModeScope& operator=(const StackTraceModeScope&) = delete;

 private:
  engine::LogType type_;
  engine::StackTraceLogType saved_;
};

}  // namespace

std::optional<std::vector<std::string>> EditorUtils::GetAssetPathsFromAssetBundleAndAssetName(std::string_view,
                                                                                              std::string_view) {
  return std::nullopt;
}

std::shared_ptr<MAsyncOperation> EditorUtils::LoadLevelAsyncInPlayMode(std::string_view) { return nullptr; }

std::string EditorUtils::SelectObjectPathInfo(std::string_view) { return {}; }

void EditorUtils::MakeSureDirExist(std::string_view) {}

void EditorUtils::MakeSureFileDirExists(std::string_view) {}

void EditorUtils::LogWithoutStackTrace(std::string_view msg) {
  // The mode is set per log type, so other types keep theirs.
  StackTraceModeScope scope(engine::LogType::Log, engine::StackTraceLogType::None);
  engine::Debug::Log(msg);
}
