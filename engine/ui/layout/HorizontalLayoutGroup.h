#pragma once
#include <string_view>

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays its children out in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
