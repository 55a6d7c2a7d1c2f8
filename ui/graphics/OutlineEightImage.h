#pragma once
// The eight-direction outline and drop shadow around a UI image.
#include <string_view>

#include "ui/graphics/OutlineEightEffect.h"

class OutlineEightImage : public OutlineEightEffect {
 public:
  std::string_view TypeName() const override { return "OutlineEightImage"; }
};
