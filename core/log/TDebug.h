#pragma once
// The game's logging facade: levelled console output, an in-memory cache appended to a log file
// in the persistent data folder, and format forwarders with numbered placeholders.
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "core/log/ObjectText.h"
#include "engine/base/Debug.h"
#include "engine/scene/MonoBehaviour.h"

class TDebug : public engine::MonoBehaviour {
 public:
  enum class LogLevelType { TRACE = 0, DEBUG = 1, WARNING = 2, ERROR = 3, Exception = 4 };

  std::string_view TypeName() const override { return "TDebug"; }

  // Statics, in their documented order.
  static bool InEditor;
  static std::string InEditorLogColor;
  static engine::Ptr<TDebug> Instance;
  static LogLevelType LogLevel;
  static LogLevelType OutLogLevel;
  static bool mInited;
  static bool mNeedOutput;

  // Core.
  static void Log(const ObjectText& msg);
  static void Log(const ObjectText& msg, const engine::Object* context);
  static void Log(const ObjectText& msg, std::string_view key);
  static void Trace(const ObjectText& msg);
  static void Trace(const ObjectText& msg, const engine::Object* context);
  static void LogWarning(const ObjectText& msg);
  static void LogWarning(const ObjectText& msg, const engine::Object* context);
  static void LogError(const ObjectText& msg);
  static void LogInEditorF(const ObjectText& msg, std::span<const ObjectText> args);
  static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

  // Format forwarders: composite format, then the target; a malformed format throws FormatException.
  static void LogF(std::string_view str, const ObjectText& args);
  static void LogFormat(std::string_view str, const ObjectText& args);
  static void LogFormat(std::string_view str, const ObjectText& arg0, const ObjectText& arg1);
  static void LogFormat(std::string_view str, std::span<const ObjectText> args);
  static void LogWarningF(std::string_view str, const ObjectText& args);
  static void LogWarningFormat(std::string_view str, const ObjectText& args);
  static void LogWarningFormat(std::string_view str, const ObjectText& arg0, const ObjectText& arg1);
  static void LogWarningFormat(std::string_view str, std::span<const ObjectText> args);
  static void LogErrorFormat(std::string_view str, const ObjectText& args);
  static void LogErrorFormat(std::string_view str, const ObjectText& arg0, const ObjectText& arg1);
  static void LogErrorFormat(std::string_view str, std::span<const ObjectText> args);
  static void LogErrorF(std::string_view str, const ObjectText& args);
  static void LogErrorF(std::string_view str, const ObjectText& arg0, const ObjectText& arg1);
  static void LogErrorF(std::string_view str, std::span<const ObjectText> args);
  // Only while InEditor is set; otherwise the format is not evaluated at all.
  static void TraceFormat(std::string_view str, const ObjectText& args);
  static void TraceFormat(std::string_view str, const ObjectText& arg0, const ObjectText& arg1);
  static void TraceFormat(std::string_view str, std::span<const ObjectText> args);
  static void TraceF(std::string_view str, const ObjectText& args);  // does nothing

  // Editor-only helpers.
  static void LogInEditor(const ObjectText& msg);
  static void LogInEditorF(const ObjectText& msg, const ObjectText& args1);
  static void LogInEditorF(const ObjectText& msg, const ObjectText& args1, const ObjectText& args2);
  static void LogWarningInEditor(const ObjectText& msg);
  static void LogErrorInEditor(std::string_view msg);

  // Component callbacks.
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  // The log file's path once set up (empty before the first output).
  static const std::string& OutputPath();
  // Appends the cache to the log file and empties it; keeps it when the write fails.
  static void Flush();

 private:
  static void LogError(const ObjectText& msg, const engine::Object* context);
  static void OutLog(LogLevelType logLevel, const std::string& log, bool alreadyOnConsole = false);
  static bool WriteFile(const std::string& path, const std::string& str, bool append);
  static void Init();

  static std::string mOutpath;
  static std::ostringstream mLogCached;
  int callbackId_ = 0;
};
