#pragma once
// The logic modules handed from the version check to a loader: (module bytes, symbol bytes)
// pairs in load order. A null list means no modules were fetched.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ByteArray = std::vector<std::uint8_t>;
using ModuleList = std::vector<std::pair<ByteArray, ByteArray>>;
using ModuleCallback = std::function<void(const ModuleList* list, const std::string& key)>;
