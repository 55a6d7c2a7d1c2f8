#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace engine
