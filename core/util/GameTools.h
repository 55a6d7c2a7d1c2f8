#pragma once
// Small scene helpers the UI library and the game code share.
#include "engine/scene/GameObject.h"

class GameTools {
 public:
  // A copy of `templ` under `parent` (local placement kept) on the parent's layer (only the
  // copy's own object; its children keep theirs), activated even when the template was
  // inactive. Without a parent the copy stays at the root, activated. Null, with the engine's
  // instantiate error logged, when the template is absent.
  static engine::GameObject* AddChild(engine::Transform* parent, engine::GameObject* templ);
};
