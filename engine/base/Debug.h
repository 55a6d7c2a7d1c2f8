#pragma once
// The engine's log: levels, a console sink and log-message callbacks (the platform's log console).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
// What the callbacks get as an entry's stack trace: nothing, the frames of script code, or every
// native frame with its module and offset. The system is compiled ahead of time and runs no
// script code, so script-only traces are empty.
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

std::string_view LogTypeName(LogType type);

class Debug {
 public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);
  static void Write(LogType type, std::string_view message);

  // Log-message callbacks; each receives every entry once. A callback that logs from inside
  // itself does not reach the callbacks again (no feedback loops), only the console.
  static int AddCallback(Callback callback);
  static void RemoveCallback(int id);

  // Stack-trace mode per log type; ScriptOnly for every type at start.
  static StackTraceLogType GetStackTraceLogType(LogType type);
  static void SetStackTraceLogType(LogType type, StackTraceLogType mode);

  // Console sink (stderr); on by default. Tests and the player may turn it off or on.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
  // Writes a line to the console only, bypassing the callbacks.
  static void WriteConsole(LogType type, std::string_view message);
};

}  // namespace engine
