/*
 * Registers the image component under its dotted type name while the program's static objects are
 * initialised.
 */
#include "ui/graphics/MImage.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace Brindle::Scripts::Core::UI::CustomControl {

static const bool kMImageRegistered =
    engine::ComponentRegistry::Register<MImage>(std::string(MImage::kTypeName), {"Image"});

}  // namespace Brindle::Scripts::Core::UI::CustomControl
