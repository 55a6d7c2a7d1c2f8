#pragma once
// The rich-text package's text component: a text graphic of its own type, so that a field that
// holds one never takes a plain Text (and the other way round). It lays out and draws as Text.
#include <string_view>

#include "engine/ui/Text.h"

namespace engine {

class RichText : public Text {
 public:
  std::string_view TypeName() const override { return "RichText"; }
};

}  // namespace engine
