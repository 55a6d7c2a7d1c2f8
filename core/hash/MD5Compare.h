#pragma once
// Version manifests: one line per file, "name,md5,size", lines ended by a line feed only. Fields
// are not trimmed (a CR before the line feed stays in the line's last field), fields after the
// third are ignored. Manifests detect change, not tampering: anyone who can alter a file can
// alter its line too, so nothing here is an integrity check.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/hash/CompareItem.h"
#include "core/hash/ManifestTable.h"

class MD5Compare {
 public:
  // Name to digest for every line with at least two fields, in line order; a name given twice
  // raises DuplicateKeyException.
  static ManifestTable<std::string> ParseVersionFile(std::string_view md5Str);
  // Name to size for every line with at least three fields (0 when the size is not an int32).
  static ManifestTable<std::int32_t> ParseVersionSize(std::string_view md5Str);
  // In the new manifest's line order, the names that the old manifest lacks or maps to another
  // digest. `thisIsOld` has no effect.
  static std::vector<std::string> CompareVersion(std::string_view oldStr, std::string_view newStr, bool thisIsOld);
  // One item for every line of the new manifest, unchanged files included.
  static std::vector<CompareItem> CompareVersion(std::string_view oldStr, std::string_view newStr);
  // The manifest of the items: "{name},{digest},{size}\n" each, the new digest once the item is
  // updated and the old one before. A name or digest holding ',', '\n' or '\r' would read back as
  // other entries and raises ArgumentException, with nothing returned.
  static std::string GetNewMd5Str(std::span<const CompareItem> itemList);

  // The int32 value of the text: surrounding ASCII white space and one leading sign allowed; 0
  // for anything else and on overflow.
  static std::int32_t ToInt(std::string_view str);

 private:
  static std::vector<std::string> CompareVersion(const ManifestTable<std::string>& oldDic,
                                                 const ManifestTable<std::string>& newDic);
};
