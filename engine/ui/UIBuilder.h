#pragma once
// Small helpers for building UI from code: a child with a rectangle placed by anchors, and a
// plain label that does not take pointer events.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

GameObject* CreateUIChild(GameObject* parent, std::string_view name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 anchoredPosition, Vector2 sizeDelta);

Text* AddUILabel(GameObject* target, std::string_view text, int fontSize, Color color, TextAnchor alignment);

}  // namespace engine
