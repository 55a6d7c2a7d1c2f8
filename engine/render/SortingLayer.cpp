#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {
constexpr const char* kDefaultLayer = "Default";

// One player's layer names; an id is its index.
struct SortingLayerNames {
  explicit SortingLayerNames(Player&) {}
  std::vector<std::string> names{kDefaultLayer};
};

const std::vector<std::string>* CurrentNames() {
  Player* player = Player::Current();
  return player ? &player->Service<SortingLayerNames>().names : nullptr;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
  const auto* names = CurrentNames();
  if (!names) return 0;
  auto it = std::find(names->begin(), names->end(), name);
  return it == names->end() ? 0 : static_cast<int>(it - names->begin());
}

std::string SortingLayer::IDToName(int id) {
  const auto* names = CurrentNames();
  if (!names) return id == 0 ? kDefaultLayer : std::string();
  return id >= 0 && id < static_cast<int>(names->size()) ? (*names)[id] : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) { return id; }

int SortingLayer::Add(const std::string& name) {
  Player* player = Player::Current();
  if (!player) {
    Debug::LogError("SortingLayer: no running player; layer '" + name + "' not added");
    return 0;
  }
  auto& names = player->Service<SortingLayerNames>().names;
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

}  // namespace engine
