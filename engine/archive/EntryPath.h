#pragma once
// Turns an archive entry name into a path relative to the extraction folder, or refuses it.
// Both "/" and "\" separate levels (archives made on Windows use either), so no spelling of
// a name can reach outside the folder.
#include <string>
#include <string_view>

namespace engine {

enum class EntryPathStatus {
  Ok,       // `relative` holds the cleaned path
  Skip,     // nothing to write: empty name, or only "." levels
  Refused,  // `error` says why
};

struct EntryPath {
  EntryPathStatus status = EntryPathStatus::Skip;
  std::string relative;  // levels joined by "/", no empty, "." or ".." levels
  bool endsWithSeparator = false;
  std::string error;
};

EntryPath CheckEntryName(std::string_view name);

bool IsValidUtf8(std::string_view text);

}  // namespace engine
