#pragma once
// A plain image under a type name of its own, so that screens can find their own images apart
// from the toolkit's.
#include <string_view>

#include "engine/ui/Image.h"

namespace Brindle::Scripts::Core::UI::CustomControl {

class MImage : public engine::Image {
 public:
  static constexpr std::string_view kTypeName = "Brindle.Scripts.Core.UI.CustomControl.MImage";
  std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace Brindle::Scripts::Core::UI::CustomControl
