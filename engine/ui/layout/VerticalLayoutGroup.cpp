/*
 * Registers the column layout group; its base class does the layout.
 */
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
