/*
 * Records log messages through a callback registered with engine::Debug for the object's lifetime
 * and searches the recorded list.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture(bool quietConsole) : previousConsole_(engine::Debug::ConsoleEnabled()) {
  if (quietConsole) engine::Debug::SetConsoleEnabled(false);
  // The callback holds this object's address, so the destructor must unregister it and the object
  // must not move.
  callbackId_ = engine::Debug::AddCallback([this](const std::string& m, const std::string&, engine::LogType t) {
    entries_.push_back({m, t});
  });
}

LogCapture::~LogCapture() {
  engine::Debug::RemoveCallback(callbackId_);
  engine::Debug::SetConsoleEnabled(previousConsole_);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts entries, not occurrences: a message holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::CountOfType(engine::LogType type) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.type == type) ++n;
  return n;
}

std::string LogCapture::Dump() const {
  std::string out;
  for (auto& e : entries_) out += std::string(engine::LogTypeName(e.type)) + ": " + e.message + "\n";
  return out;
}

}  // namespace testing_support
