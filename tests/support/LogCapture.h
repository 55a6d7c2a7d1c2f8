/*
 * Declares a scoped recorder of message and type pairs that can silence the console and restores
 * its earlier state at the end.
 */
#pragma once
// Collects engine log entries for assertions while it lives.
#include <string>
#include <vector>

#include "engine/base/Debug.h"

namespace testing_support {

struct LogEntry {
  std::string message;
  engine::LogType type;
};

class LogCapture {
 public:
  explicit LogCapture(bool quietConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int CountOfType(engine::LogType type) const;
  // The callback stays registered, so recording goes on after a clear.
  void Clear() { entries_.clear(); }
  std::string Dump() const;

 private:
  std::vector<LogEntry> entries_;
  int callbackId_;
  bool previousConsole_;
};

}  // namespace testing_support
