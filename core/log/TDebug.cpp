/*
 * Sends log entries to the engine's log and to a cached text file, each with its own threshold.
 * The Log, Trace and LogWarning families end in OutLog, which writes to the engine, then stamps
 * the entry into the shared cache that Flush appends to the file. LogError and some editor helpers
 * write to the engine directly; their entries reach the cache through HandleLog, which Awake
 * registers, so that path needs a TDebug component. The thread-local t_emitting keeps entries
 * written by OutLog from returning through HandleLog, and g_cacheMutex guards the path and the
 * cache.
 */
#include "core/log/TDebug.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/log/StringFormat.h"
#include "engine/app/Application.h"
#include "engine/loop/Player.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TDebug);

bool TDebug::InEditor = false;
std::string TDebug::InEditorLogColor = "#00FFFF";
engine::Ptr<TDebug> TDebug::Instance;
// With these defaults Log (DEBUG, 1) is below WARNING (2) and stays off the console but meets the
// file threshold, while Trace (0) reaches neither.
TDebug::LogLevelType TDebug::LogLevel = TDebug::LogLevelType::WARNING;
TDebug::LogLevelType TDebug::OutLogLevel = TDebug::LogLevelType::DEBUG;
bool TDebug::mInited = false;
bool TDebug::mNeedOutput = true;
std::string TDebug::mOutpath;
std::ostringstream TDebug::mLogCached;

namespace {

// Set while the facade writes to the engine's log, so that its own log-message handler does
// not take the same entry a second time.
thread_local bool t_emitting = false;
// Guards the path and the cache: the engine calls log handlers on whatever thread logs.
std::recursive_mutex g_cacheMutex;
// The cache is flushed early once it grows past this, so memory stays bounded between focus changes.
constexpr std::size_t kCacheFlushBytes = 1 << 20;
const char* kFileName = "TDebugLog.txt";

const char* LevelTag(TDebug::LogLevelType level) {
  switch (level) {
    case TDebug::LogLevelType::TRACE:
      return "TRACE";
    case TDebug::LogLevelType::DEBUG:
      return "DEBUG";
    case TDebug::LogLevelType::WARNING:
      return "WARNING";
    case TDebug::LogLevelType::ERROR:
      return "ERROR";
    case TDebug::LogLevelType::Exception:
      return "EXCEPTION";
  }
  return "DEBUG";
}

std::string TimeStamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds, so both parts agree when a second turns.
  int ms =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  // Fills the caller's own struct, where localtime would return a buffer shared between threads.
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

// The destructor clears the flag even when the engine call throws. It sets false rather than the
// earlier value, so these scopes must not nest: the guard in OutLog ends before Flush can open its
// own.
struct Emitting {
  Emitting() { t_emitting = true; }
  ~Emitting() { t_emitting = false; }
};

std::string ContextName(const engine::Object* context) { return context ? context->name() : "null"; }

}  // namespace

void TDebug::Init() {
  // Once per running player: each player has its own persistent data folder. A thread without a
  // player (a worker logging through the engine) keeps the path it finds.
  if (!engine::Player::Current()) return;
  std::string folder = engine::Application::persistentDataPath();
  // An empty folder leaves the path empty, which makes OutLog and Flush skip the file.
  std::string path = folder.empty() ? std::string() : (std::filesystem::path(folder) / kFileName).string();
  std::lock_guard lock(g_cacheMutex);
  // OutLog comes through here for every entry, so an unchanged path must leave the cache alone.
  if (mInited && path == mOutpath) return;
  mOutpath = path;
  // Entries still cached for an earlier path are dropped here, so they do not land in the new
  // player's file.
  mLogCached.str({});
  mLogCached.clear();
  mInited = true;
}

void TDebug::OutLog(LogLevelType logLevel, const std::string& log, bool alreadyOnConsole) {
  Init();
  if (!alreadyOnConsole && logLevel >= LogLevel) {
    Emitting guard;
    // The comparisons rely on the enumerators rising with severity; Exception (4) takes this
    // branch too.
    if (logLevel >= LogLevelType::ERROR) {
      engine::Debug::LogError(log);
    } else if (logLevel == LogLevelType::WARNING) {
      engine::Debug::LogWarning(log);
    } else {
      engine::Debug::Log(log);
    }
  }
  if (!mNeedOutput || logLevel < OutLogLevel) return;
  // Taken only after the engine call above, so the log handlers that call runs do not execute
  // under a lock held here.
  std::lock_guard lock(g_cacheMutex);
  if (mOutpath.empty()) return;
  mLogCached << '[' << TimeStamp() << "][" << LevelTag(logLevel) << "] " << log << '\n';
  // Flush locks the same mutex again on this thread, which is why it must be recursive.
  if (static_cast<std::size_t>(mLogCached.tellp()) > kCacheFlushBytes) Flush();
}

bool TDebug::WriteFile(const std::string& path, const std::string& str, bool append) {
  std::error_code ec;
  // The error code keeps a failed folder creation from throwing. It is not tested, because opening
  // the file below then fails and returns false.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, append ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(str.data(), static_cast<std::streamsize>(str.size()));
  // Pushes buffered bytes out before the stream state is read, so the result covers errors that
  // appear only at that point.
  out.flush();
  return static_cast<bool>(out);
}

void TDebug::Flush() {
  std::lock_guard lock(g_cacheMutex);
  if (!mInited || mOutpath.empty()) return;
  std::string text = mLogCached.str();
  if (text.empty()) return;
  if (WriteFile(mOutpath, text, true)) {
    mLogCached.str({});
    mLogCached.clear();
  } else {
    Emitting guard;  // the failure is reported, not cached again
    engine::Debug::LogError("TDebug: cannot write the log file " + mOutpath);
  }
}

const std::string& TDebug::OutputPath() {
  std::lock_guard lock(g_cacheMutex);
  return mOutpath;
}

void TDebug::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  if (t_emitting) return;
  LogLevelType level = LogLevelType::DEBUG;
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
      level = LogLevelType::ERROR;
      break;
    case engine::LogType::Exception:
      level = LogLevelType::Exception;
      break;
    case engine::LogType::Warning:
      level = LogLevelType::WARNING;
      break;
    case engine::LogType::Log:
      level = LogLevelType::DEBUG;
      break;
  }
  std::string text = stackTrace.empty() ? logString : logString + "\n" + stackTrace;
  // The flag stops OutLog from sending the entry back to the engine it came from; the file
  // threshold still applies.
  OutLog(level, text, /*alreadyOnConsole=*/true);
}

void TDebug::Log(const ObjectText& msg) { OutLog(LogLevelType::DEBUG, msg.LogText()); }
void TDebug::Log(const ObjectText& msg, const engine::Object* context) {
  Log(ObjectText("[" + ContextName(context) + "] " + msg.LogText()));
}
void TDebug::Log(const ObjectText& msg, std::string_view key) {
  OutLog(LogLevelType::DEBUG, "[" + std::string(key) + "] " + msg.LogText());
}
void TDebug::Trace(const ObjectText& msg) { OutLog(LogLevelType::TRACE, msg.LogText()); }
void TDebug::Trace(const ObjectText& msg, const engine::Object* context) {
  Trace(ObjectText("[" + ContextName(context) + "] " + msg.LogText()));
}
void TDebug::LogWarning(const ObjectText& msg) { OutLog(LogLevelType::WARNING, msg.LogText()); }

// The message is passed as an argument, so braces in it are not read as placeholders. A null
// message shows as empty text, since Format uses text(), whereas Log with a context writes "Null".
void TDebug::LogWarning(const ObjectText& msg, const engine::Object* context) {
  LogWarning(ObjectText(StringFormat::Format("[{0}] {1}", {ObjectText(ContextName(context)), msg})));
}

void TDebug::LogError(const ObjectText& msg) {
  // Straight to the engine's error log; its handler caches it for the file.
  engine::Debug::LogError(msg.LogText());
}

void TDebug::LogError(const ObjectText& msg, const engine::Object* context) {
  LogError(ObjectText(StringFormat::Format("[{0}] {1}", {ObjectText(ContextName(context)), msg})));
}

void TDebug::LogF(std::string_view str, const ObjectText& args) { LogFormat(str, args); }
// The text is built before OutLog compares levels, so a malformed format throws even when the
// entry would be dropped.
void TDebug::LogFormat(std::string_view str, const ObjectText& args) { Log(StringFormat::Format(str, {args})); }
void TDebug::LogFormat(std::string_view str, const ObjectText& a0, const ObjectText& a1) {
  Log(StringFormat::Format(str, {a0, a1}));
}
void TDebug::LogFormat(std::string_view str, std::span<const ObjectText> args) { Log(StringFormat::Format(str, args)); }
void TDebug::LogWarningF(std::string_view str, const ObjectText& args) { LogWarningFormat(str, args); }
void TDebug::LogWarningFormat(std::string_view str, const ObjectText& args) {
  LogWarning(StringFormat::Format(str, {args}));
}
void TDebug::LogWarningFormat(std::string_view str, const ObjectText& a0, const ObjectText& a1) {
  LogWarning(StringFormat::Format(str, {a0, a1}));
}
void TDebug::LogWarningFormat(std::string_view str, std::span<const ObjectText> args) {
  LogWarning(StringFormat::Format(str, args));
}
void TDebug::LogErrorFormat(std::string_view str, const ObjectText& args) {
  LogError(StringFormat::Format(str, {args}));
}
void TDebug::LogErrorFormat(std::string_view str, const ObjectText& a0, const ObjectText& a1) {
  LogError(StringFormat::Format(str, {a0, a1}));
}
void TDebug::LogErrorFormat(std::string_view str, std::span<const ObjectText> args) {
  LogError(StringFormat::Format(str, args));
}
void TDebug::LogErrorF(std::string_view str, const ObjectText& args) { LogErrorFormat(str, args); }
void TDebug::LogErrorF(std::string_view str, const ObjectText& a0, const ObjectText& a1) {
  LogErrorFormat(str, a0, a1);
}
void TDebug::LogErrorF(std::string_view str, std::span<const ObjectText> args) { LogErrorFormat(str, args); }

void TDebug::TraceFormat(std::string_view str, const ObjectText& args) {
  if (InEditor) Trace(StringFormat::Format(str, {args}));
}
void TDebug::TraceFormat(std::string_view str, const ObjectText& a0, const ObjectText& a1) {
  if (InEditor) Trace(StringFormat::Format(str, {a0, a1}));
}
void TDebug::TraceFormat(std::string_view str, std::span<const ObjectText> args) {
  if (InEditor) Trace(StringFormat::Format(str, args));
}
void TDebug::TraceF(std::string_view, const ObjectText&) {}

void TDebug::LogInEditor(const ObjectText& msg) {
  if (!InEditor) return;
  // Written without an Emitting guard, so a registered HandleLog also takes the entry for the
  // file, colour tags included.
  engine::Debug::Log(StringFormat::Format("<color={0}>{1}</color>", {ObjectText(InEditorLogColor), msg}));
}

// Here the message is part of the format: "hp {0}" with 5 gives "<color=#00FFFF>hp 5</color>" in
// the default colour. This overload goes through Log and so follows LogLevel, while the two below
// write to the engine directly.
void TDebug::LogInEditorF(const ObjectText& msg, std::span<const ObjectText> args) {
  if (!InEditor) return;
  std::string format = "<color=" + InEditorLogColor + ">" + msg.text() + "</color>";
  Log(StringFormat::Format(format, args));
}

void TDebug::LogInEditorF(const ObjectText& msg, const ObjectText& args1) {
  if (!InEditor) return;
  std::string format = "<color=" + InEditorLogColor + ">" + msg.text() + "</color>";
  engine::Debug::Log(StringFormat::Format(format, {args1}));
}

void TDebug::LogInEditorF(const ObjectText& msg, const ObjectText& args1, const ObjectText& args2) {
  if (!InEditor) return;
  std::string format = "<color=" + InEditorLogColor + ">" + msg.text() + "</color>";
  engine::Debug::Log(StringFormat::Format(format, {args1, args2}));
}

void TDebug::LogWarningInEditor(const ObjectText& msg) {
  engine::Debug::LogWarning(StringFormat::Format("<color={0}>{1}</color>", {ObjectText(InEditorLogColor), msg}));
}

void TDebug::LogErrorInEditor(std::string_view msg) { engine::Debug::LogError("[Editor] " + std::string(msg)); }

void TDebug::Awake() {
  Instance = this;
  // The id is kept so that OnDestroy can remove this registration.
  callbackId_ = engine::Debug::AddCallback(&TDebug::HandleLog);
}

void TDebug::OnApplicationFocus(bool focused) {
  // Between focus losses, entries stay in memory unless the cache passes its size limit.
  if (!focused) Flush();
}

void TDebug::OnDestroy() {
  // Zero means nothing is registered, so a component that never ran Awake, or a second call,
  // removes nothing.
  if (callbackId_) engine::Debug::RemoveCallback(callbackId_);
  callbackId_ = 0;
  // Writes out what is still cached, which would otherwise stay in memory until another flush.
  Flush();
}
