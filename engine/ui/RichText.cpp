/*
 * Registers RichText with the component registry during static initialization and adds no
 * behaviour of its own.
 */
#include "engine/ui/RichText.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

static const bool kRichTextRegistered = ComponentRegistry::Register<RichText>("RichText", {"Text", "Graphic"});

}  // namespace engine
