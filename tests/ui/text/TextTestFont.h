#pragma once
// A font without a face: every glyph is the same box (advance 12, 10 x 14 at size 20, one unit
// right of the pen; line height 24, ascender 18), so layouts are exact on any machine.
#include <memory>

#include "engine/render/Font.h"

inline const std::shared_ptr<engine::Font>& MonoTestFont() {
  static const std::shared_ptr<engine::Font> font = engine::Font::CreateBoxFont("Mono Test");
  return font;
}
