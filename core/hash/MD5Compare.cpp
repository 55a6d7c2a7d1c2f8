#include "core/hash/MD5Compare.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Calls `line(fields, count)` for each line with its first three comma-separated fields.
template <class Visit>
void ForEachLine(std::string_view text, Visit line) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(start, end - start);
    std::string_view fields[3];
    int count = 0;
    std::size_t from = 0;
    while (count < 3) {
      const std::size_t comma = row.find(',', from);
      fields[count++] = row.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    // A line with a comma after the third field still has at least three.
    line(fields, count);
    start = end + 1;
  }
}

std::size_t LineCount(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

ManifestTable<std::string> MD5Compare::ParseVersionFile(std::string_view md5Str) {
  ManifestTable<std::string> table;
  if (md5Str.empty()) return table;
  table.Reserve(LineCount(md5Str));
  ForEachLine(md5Str, [&](const std::string_view* fields, int count) {
    if (count >= 2) table.Add(fields[0], std::string(fields[1]));
  });
  return table;
}

ManifestTable<std::int32_t> MD5Compare::ParseVersionSize(std::string_view md5Str) {
  ManifestTable<std::int32_t> table;
  if (md5Str.empty()) return table;
  table.Reserve(LineCount(md5Str));
  ForEachLine(md5Str, [&](const std::string_view* fields, int count) {
    if (count >= 3) table.Add(fields[0], ToInt(fields[2]));
  });
  return table;
}

std::vector<std::string> MD5Compare::CompareVersion(std::string_view oldStr, std::string_view newStr, bool) {
  return CompareVersion(ParseVersionFile(oldStr), ParseVersionFile(newStr));
}

std::vector<std::string> MD5Compare::CompareVersion(const ManifestTable<std::string>& oldDic,
                                                    const ManifestTable<std::string>& newDic) {
  std::vector<std::string> changed;
  for (const auto& [name, digest] : newDic) {
    const std::string* old = oldDic.Find(name);
    if (!old || *old != digest) changed.push_back(name);
  }
  return changed;
}

std::vector<CompareItem> MD5Compare::CompareVersion(std::string_view oldStr, std::string_view newStr) {
  const ManifestTable<std::string> oldDic = ParseVersionFile(oldStr);
  const ManifestTable<std::string> newDic = ParseVersionFile(newStr);
  const ManifestTable<std::int32_t> sizes = ParseVersionSize(newStr);
  std::vector<CompareItem> items;
  items.reserve(newDic.size());
  for (const auto& [name, digest] : newDic) {
    const std::string* old = oldDic.Find(name);
    CompareItem& item = items.emplace_back(name, old ? *old : std::string(), digest);
    if (const std::int32_t* size = sizes.Find(name)) item.FileSize = *size;
  }
  return items;
}

std::string MD5Compare::GetNewMd5Str(std::span<const CompareItem> itemList) {
  std::string text;
  for (const CompareItem& item : itemList) {
    const std::string& digest = item.IsUpdateOver ? item.NewValue : item.OldValue;
    for (const std::string* field : {&item.ItemName, &digest}) {
      if (field->find_first_of(",\n\r") != std::string::npos)
        throw ArgumentException(
            "A manifest name or digest holds ',', a line feed or a carriage return: \"" + item.ItemName + "\"",
            "itemList");
    }
    text += item.ItemName;
    text += ',';
    text += digest;
    text += ',';
    text += std::to_string(item.FileSize);
    text += '\n';
  }
  return text;
}

std::int32_t MD5Compare::ToInt(std::string_view str) {
  while (!str.empty() && IsAsciiSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && IsAsciiSpace(str.back())) str.remove_suffix(1);
  bool negative = false;
  if (!str.empty() && (str.front() == '+' || str.front() == '-')) {
    negative = str.front() == '-';
    str.remove_prefix(1);
  }
  if (str.empty() || str.front() < '0' || str.front() > '9') return 0;
  std::int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(str.data(), str.data() + str.size(), magnitude);
  if (error != std::errc() || end != str.data() + str.size()) return 0;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}
