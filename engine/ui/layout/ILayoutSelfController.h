#pragma once
#include "engine/ui/layout/ILayoutController.h"

namespace engine {

// Controls its own rectangle; runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
