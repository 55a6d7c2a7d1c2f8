/*
 * Registers TTSomething as a component through the engine's registration macro.
 */
#include "core/dev/TTSomething.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TTSomething);
