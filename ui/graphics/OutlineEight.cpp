/*
 * Makes the text outline known to the engine's component registry.
 */
#include "ui/graphics/OutlineEight.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OutlineEight);
