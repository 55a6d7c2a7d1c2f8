#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
