#pragma once
#include <string_view>

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
