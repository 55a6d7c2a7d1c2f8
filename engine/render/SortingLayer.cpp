/*
 * Stores each player's sorting layers in a list where a layer's index is its id and its rank
 * decides when it draws. Layers are appended and never removed, so ids stay valid while ranks may
 * change. Lookups fall back to the default layer's values when no player is current; Add() logs an
 * error instead.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {
constexpr const char* kDefaultLayer = "Default";

struct Layer {
  std::string name;
  int rank = 0;
};

// One player's layers; an id is its index.
struct SortingLayerTable {
  explicit SortingLayerTable(Player&) {}
  std::vector<Layer> layers{{kDefaultLayer, 0}};

  int Find(const std::string& name) const {
    auto it = std::find_if(layers.begin(), layers.end(), [&](const Layer& l) { return l.name == name; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
  }
};

const SortingLayerTable* CurrentTable() {
  Player* player = Player::Current();
  return player ? &player->Service<SortingLayerTable>() : nullptr;
}

SortingLayerTable* TableForAdd(const std::string& name) {
  Player* player = Player::Current();
  if (!player) {
    Debug::LogError("SortingLayer: no running player; layer '" + name + "' not added");
    return nullptr;
  }
  return &player->Service<SortingLayerTable>();
}

// A known name returns its id with the rank untouched. A new one ranks one above the highest so
// far: after "Default" at 0 and a layer set to 10, the next gets 11.
int AddLayer(SortingLayerTable& table, const std::string& name) {
  if (int id = table.Find(name); id >= 0) return id;
  int rank = 0;
  for (const Layer& l : table.layers) rank = std::max(rank, l.rank + 1);
  table.layers.push_back({name, rank});
  return static_cast<int>(table.layers.size()) - 1;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
  const auto* table = CurrentTable();
  if (!table) return 0;
  // Find() gives -1 for an unknown name, which becomes 0, so callers cannot tell it from
  // "Default".
  return std::max(0, table->Find(name));
}

std::string SortingLayer::IDToName(int id) {
  const auto* table = CurrentTable();
  if (!table) return id == 0 ? kDefaultLayer : std::string();
  return id >= 0 && id < static_cast<int>(table->layers.size()) ? table->layers[id].name : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
  const auto* table = CurrentTable();
  if (!table || id < 0 || id >= static_cast<int>(table->layers.size())) return 0;
  return table->layers[id].rank;
}

int SortingLayer::Add(const std::string& name) {
  SortingLayerTable* table = TableForAdd(name);
  return table ? AddLayer(*table, name) : 0;
}

// Also changes the rank of an existing layer, "Default" included. A new layer with rank -5 draws
// before one of rank 0 although its id is higher.
int SortingLayer::Add(const std::string& name, int rank) {
  SortingLayerTable* table = TableForAdd(name);
  if (!table) return 0;
  const int id = AddLayer(*table, name);
  table->layers[id].rank = rank;
  return id;
}

}  // namespace engine
