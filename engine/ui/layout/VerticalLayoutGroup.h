#pragma once
#include <string_view>

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays its children out in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
