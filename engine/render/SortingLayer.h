#pragma once
// Named sorting layers of the current player; "Default" (id 0) always exists, others draw in the
// order they were added. Outside a player only "Default" exists.
#include <string>

namespace engine {

class SortingLayer {
 public:
  static int NameToID(const std::string& name);  // 0 for an unknown name
  static std::string IDToName(int id);
  static int GetLayerValueFromID(int id);  // draw rank
  // The id of the named layer, added after the others when new; 0 (with an error) outside a player.
  static int Add(const std::string& name);
};

}  // namespace engine
