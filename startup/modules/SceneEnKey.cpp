#include "startup/modules/SceneEnKey.h"

#include "engine/serialize/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SceneEnKey);
ENGINE_REGISTER_COMPONENT(SceneEnKey2);
