/*
 * Computes one side of this element's size from the active children of a grid on another element
 * and takes the other side from its present rect. No frame or start hook does this, so ResetSize
 * has to be called whenever the grid's content changes.
 */
#include "ui/layout/ContentParentSizeFit.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/GridLayoutGroup.h"

ENGINE_REGISTER_COMPONENT(ContentParentSizeFit);

void ContentParentSizeFit::VisitFields(engine::FieldVisitor& v) {
  v.Field("SortType", SortType);
  v.Field("OriginValue", OriginValue);
  v.Field("Offset", Offset);
  v.Field("ListenerTrans", ListenerTrans);
}

void ContentParentSizeFit::ResetSize() {
  if (!Trans) Trans = gameObject()->rectTransform();
  engine::RectTransform* trans = Trans.get();
  engine::RectTransform* listener = ListenerTrans.get();
  if (!listener) {
    engine::Debug::LogError("ListenerTrans is null");
    return;
  }
  if (!trans) return;
  const engine::Rect current = trans->rect();
  const bool horizontal = SortType == LayoutType::Horizontal;
  // While the listener is hidden the chosen side is OriginValue alone, without Offset.
  if (!listener->gameObject()->activeInHierarchy()) {
    trans->SetSizeDelta(horizontal ? engine::Vector2{OriginValue, current.height}
                                   : engine::Vector2{current.width, OriginValue});
    return;
  }
  const auto* grid = listener->gameObject()->GetComponent<engine::GridLayoutGroup>();
  if (!grid) return;
  const engine::Vector2 cell = grid->cellSize(), spacing = grid->spacing();
  const auto& children = listener->children();
  const float c = static_cast<float>(std::count_if(
      children.begin(), children.end(), [](engine::Transform* t) { return t->gameObject()->activeInHierarchy(); }));
  // One spacing comes off because n cells have n - 1 gaps between them. Three cells 100 wide with
  // spacing 10, OriginValue 20 and Offset 5 give 5 + 330 + 20 - 10 = 345.
  if (horizontal)
    trans->SetSizeDelta({Offset + (cell.x + spacing.x) * c + OriginValue - spacing.x, current.height});
  else
    trans->SetSizeDelta({current.width, (cell.y + spacing.y) * c + OriginValue + Offset - spacing.y});
}
