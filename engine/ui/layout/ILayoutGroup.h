#pragma once
#include "engine/ui/layout/ILayoutController.h"

namespace engine {

// Controls its children (and makes its parent chain part of one layout).
class ILayoutGroup : public ILayoutController {};

}  // namespace engine
