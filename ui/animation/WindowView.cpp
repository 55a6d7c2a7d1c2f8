/*
 * Registers the window view component and shows a field visitor the base view's fields first, then
 * the six window descriptor fields.
 */
#include "ui/animation/WindowView.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(WindowView);

void WindowView::VisitFields(engine::FieldVisitor& v) {
  UIViewBase::VisitFields(v);
  v.Field("Depth", Depth);
  v.Field("Explain", Explain);
  v.Field("OpenAniList", OpenAniList);
  v.Field("CloseAniList", CloseAniList);
  v.Field("CloseEvent", CloseEvent);
  v.Field("DisplayType", DisplayType);
}
