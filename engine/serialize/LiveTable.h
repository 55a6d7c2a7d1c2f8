#pragma once
// Live things a document written from running objects points at but cannot spell as JSON:
// objects outside the copied hierarchy ({"external": n}) and loaded assets ({"shared": n}).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

struct LiveTable {
  std::vector<Ptr<Object>> objects;
  struct SharedAsset {
    std::string kind;
    std::shared_ptr<void> asset;
  };
  std::vector<SharedAsset> assets;
};

}  // namespace engine
