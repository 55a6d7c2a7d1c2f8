#include "startup/modules/SceneEnKey.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SceneEnKey);
ENGINE_REGISTER_COMPONENT(SceneEnKey2);
