/*
 * Each handler lets the engine process the pointer event first and then runs the matching
 * callback.
 */
#include "ui/buttons/MSlider.h"

#include "engine/scene/ComponentRegistry.h"

static const bool kMSliderRegistered =
    engine::ComponentRegistry::Register<MSlider>("MSlider", {"Slider", "Selectable"});

void MSlider::OnPointerDown(engine::PointerEventData& d) {
  engine::Ptr<MSlider> alive(this);
  Slider::OnPointerDown(d);
  if (alive && onDragStart) onDragStart();
}

void MSlider::OnPointerUp(engine::PointerEventData& d) {
  // The base call may destroy this slider, so the weak pointer is tested before members are read.
  engine::Ptr<MSlider> alive(this);
  Selectable::OnPointerUp(d);
  if (alive && onDragEnd) onDragEnd(value());
}
