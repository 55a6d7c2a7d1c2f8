/*
 * Registers the row layout group; its base class does the layout.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace engine
