#pragma once
// A parsed manifest: entries in line order with an index by name. A name added twice raises
// DuplicateKeyException.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/util/Exceptions.h"

class DuplicateKeyException : public ArgumentException {
 public:
  explicit DuplicateKeyException(const std::string& key)
      : ArgumentException("An item with the same key has already been added. Key: " + key, ""), m_key(key) {}
  const std::string& Key() const { return m_key; }

 private:
  std::string m_key;
};

namespace manifest_detail {
// Lets lookups by string_view find std::string keys without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace manifest_detail

template <class Value>
class ManifestTable {
 public:
  using Entry = std::pair<std::string, Value>;

  void Add(std::string_view name, Value value) {
    if (!m_index.emplace(std::string(name), m_entries.size()).second) throw DuplicateKeyException(std::string(name));
    m_entries.emplace_back(std::string(name), std::move(value));
  }
  // The value of `name`, or null.
  const Value* Find(std::string_view name) const {
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
  }
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  void Reserve(std::size_t n) {
    m_entries.reserve(n);
    m_index.reserve(n);
  }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::size_t, manifest_detail::NameHash, std::equal_to<>> m_index;
};
