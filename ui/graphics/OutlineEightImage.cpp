/*
 * Makes the image outline known to the engine's component registry.
 */
#include "ui/graphics/OutlineEightImage.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OutlineEightImage);
