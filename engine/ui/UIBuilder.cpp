/*
 * Builds UI objects from code: one helper creates a child with a rectangle and places it by
 * anchors, the other adds a text component and configures it through its setters.
 */
#include "engine/ui/UIBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

GameObject* CreateUIChild(GameObject* parent, std::string_view name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 anchoredPosition, Vector2 sizeDelta) {
  GameObject* child = GameObject::CreateWithRect(std::string(name));
  // A null parent skips the attachment; the rectangle is still set up below.
  if (parent) child->transform()->SetParent(parent->transform(), false);
  RectTransform* rect = child->rectTransform();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta(sizeDelta);
  return child;
}

Text* AddUILabel(GameObject* target, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
  auto* label = target->AddComponent<Text>();
  label->SetText(std::string(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace engine
