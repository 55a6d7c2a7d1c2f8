#pragma once
// What the display widgets do to their editor-set parts. Every part is optional: a missing one
// (never set, or destroyed since) is skipped. Showing or hiding a part switches its object.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace widget_parts {

inline void Show(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

inline void SetText(engine::Text* part, std::string_view text) {
  if (part) part->SetText(std::string(text));
}

}  // namespace widget_parts
