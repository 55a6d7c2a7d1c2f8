/*
 * Sizes a rectangle from the layout elements on its own object: each layout pass writes the
 * minimum or preferred size of one axis, and changes to the component or its rectangle queue a new
 * rebuild.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutComponents.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

using layout_internal::MarkLayoutUnlessRebuilding;

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  v.Field("m_HorizontalFit", horizontalFit);
  v.Field("m_VerticalFit", verticalFit);
}

void ContentSizeFitter::SetDirty() { MarkLayoutUnlessRebuilding(*this); }

void ContentSizeFitter::HandleSelfFitting(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = gameObject()->rectTransform();
  float size =
      fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  // The resize may call back into SetDirty, which MarkLayoutUnlessRebuilding ignores while a
  // layout rebuild is running.
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
