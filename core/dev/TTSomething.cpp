#include "core/dev/TTSomething.h"

#include "engine/serialize/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TTSomething);
