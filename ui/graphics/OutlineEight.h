#pragma once
// The eight-direction outline and drop shadow around a UI text.
#include <string_view>

#include "ui/graphics/OutlineEightEffect.h"

class OutlineEight : public OutlineEightEffect {
 public:
  std::string_view TypeName() const override { return "OutlineEight"; }
};
