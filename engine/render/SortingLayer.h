#pragma once
// Named sorting layers of the current player, by id, each with a draw rank: "Default" (id 0, rank
// 0) always exists; a layer added without a rank draws after every layer added before it.
// Outside a player only "Default" exists.
#include <string>

namespace engine {

class SortingLayer {
 public:
  static int NameToID(const std::string& name);  // 0 for an unknown name
  static std::string IDToName(int id);
  static int GetLayerValueFromID(int id);  // draw rank; 0 for an unknown id
  // The id of the named layer, added after the others when new; 0 (with an error) outside a player.
  static int Add(const std::string& name);
  // As Add, and gives the layer that rank.
  static int Add(const std::string& name, int rank);
};

}  // namespace engine
