#pragma once
// Assets that a world's documents load by path and share: one instance per path while in use.
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

struct SharedAssets {
  std::map<std::string, std::weak_ptr<void>, std::less<>> byPath;
  // Paths whose load is under way, so that an asset reaching itself again is refused.
  std::set<std::string, std::less<>> loading;
};

}  // namespace engine
