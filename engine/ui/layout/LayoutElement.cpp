/*
 * Stores size overrides as fields and queues a rebuild when they change; the measuring itself
 * happens in LayoutUtility, which reads them through ILayoutElement. Unlike the controllers, it
 * queues a rebuild even while one is running.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::VisitFields(FieldVisitor& v) {
  v.Field("m_IgnoreLayout", m_IgnoreLayout);
  v.Field("m_MinWidth", m_MinWidth);
  v.Field("m_MinHeight", m_MinHeight);
  v.Field("m_PreferredWidth", m_PreferredWidth);
  v.Field("m_PreferredHeight", m_PreferredHeight);
  v.Field("m_FlexibleWidth", m_FlexibleWidth);
  v.Field("m_FlexibleHeight", m_FlexibleHeight);
  v.Field("m_LayoutPriority", m_LayoutPriority);
}

void LayoutElement::SetDirty() {
  // Nothing is queued for an element that has no object or is not active and enabled.
  if (gameObject() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(gameObject()->rectTransform());
}

}  // namespace engine
