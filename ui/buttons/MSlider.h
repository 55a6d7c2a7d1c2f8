#pragma once
// A slider that reports the start and the end of a drag.
#include <functional>
#include <string_view>

#include "engine/ui/widgets/Slider.h"

class MSlider : public engine::Slider {
 public:
  std::string_view TypeName() const override { return "MSlider"; }
  void OnPointerDown(engine::PointerEventData& d) override;
  void OnPointerUp(engine::PointerEventData& d) override;

  std::function<void(float)> onDragEnd;
  std::function<void()> onDragStart;
};
