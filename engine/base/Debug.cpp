#include "engine/base/Debug.h"

#include "engine/base/ErrorText.h"
#include "engine/base/StackTrace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The log console is a process-wide platform service, like stderr itself.
struct LogHub {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Callback>> callbacks;
  int nextId = 1;
  bool console = true;
  std::array<std::atomic<StackTraceLogType>, 5> stackTraceModes{
      StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
      StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly};
};

LogHub& Hub() {
  static LogHub hub;
  return hub;
}

thread_local int t_dispatchDepth = 0;

std::atomic<StackTraceLogType>& ModeOf(LogType type) {
  const auto index = static_cast<std::size_t>(type);
  return Hub().stackTraceModes[index < Hub().stackTraceModes.size() ? index : static_cast<std::size_t>(LogType::Log)];
}

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void Debug::WriteConsole(LogType type, std::string_view message) {
  LogHub& hub = Hub();
  if (!hub.console) return;
  const char* tag = type == LogType::Log ? "" : (type == LogType::Warning ? "[warning] " : "[error] ");
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}

void Debug::Write(LogType type, std::string_view message) {
  WriteConsole(type, message);
  if (t_dispatchDepth > 0) return;  // logged from inside a callback: console only
  std::vector<int> targets;
  {
    std::lock_guard lock(Hub().mutex);
    for (auto& entry : Hub().callbacks) targets.push_back(entry.first);
  }
  if (targets.empty()) return;
  // Write itself is left out; the trace starts at the Log/LogError/... call that led here.
  const std::string stackTrace = ModeOf(type).load() == StackTraceLogType::Full ? CaptureStackTrace(1) : std::string();
  std::string text(message);
  ++t_dispatchDepth;
  for (int id : targets) {
    // One removed by an earlier callback of this entry is skipped: its owner may be gone.
    Callback cb;
    {
      std::lock_guard lock(Hub().mutex);
      auto& all = Hub().callbacks;
      const auto it = std::find_if(all.begin(), all.end(), [id](const auto& e) { return e.first == id; });
      if (it == all.end()) continue;
      cb = it->second;
    }
    try {
      cb(text, stackTrace, type);
    } catch (...) {
      WriteConsole(LogType::Exception, "log callback failed: " + CurrentErrorText());
    }
  }
  --t_dispatchDepth;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Exception, error.what()); }
void Debug::LogException(std::exception_ptr error) {
  if (error) Write(LogType::Exception, ErrorText(error, "unknown exception"));
}

int Debug::AddCallback(Callback callback) {
  std::lock_guard lock(Hub().mutex);
  int id = Hub().nextId++;
  Hub().callbacks.emplace_back(id, std::move(callback));
  return id;
}

void Debug::RemoveCallback(int id) {
  std::lock_guard lock(Hub().mutex);
  auto& cbs = Hub().callbacks;
  std::erase_if(cbs, [id](const auto& e) { return e.first == id; });
}

StackTraceLogType Debug::GetStackTraceLogType(LogType type) { return ModeOf(type).load(); }
void Debug::SetStackTraceLogType(LogType type, StackTraceLogType mode) { ModeOf(type).store(mode); }

void Debug::SetConsoleEnabled(bool enabled) { Hub().console = enabled; }
bool Debug::ConsoleEnabled() { return Hub().console; }

}  // namespace engine
