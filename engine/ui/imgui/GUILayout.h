#pragma once
// The immediate-mode debug GUI: controls exist only while the components' OnGUI callbacks run,
// are laid out top to bottom from the screen's top-left corner, drawn at once onto the screen by
// the CPU renderer (over what the cameras and canvases drew this frame) and answer the player's
// pointer input (engine::Input) of the same frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Player;

class GUILayout {
 public:
  // A button labelled `text`; true in the GUI pass of the frame in which a pointer that went
  // down inside it is released inside it. Outside a GUI pass it draws nothing and is false.
  static bool Button(std::string_view text);

  // Sizes in screen pixels.
  static constexpr int kFontSize = 16;
  static constexpr float kPadding = 6;
  static constexpr float kSpacing = 4;
};

// The per-player state behind GUILayout: the layout of the running pass and each control's
// rectangle (screen pixels, x right and y down from the top-left corner).
class ImmediateGui {
 public:
  explicit ImmediateGui(Player&) {}
  static ImmediateGui* Current();

  // The buttons of the latest pass, in drawing order.
  const std::vector<Rect>& buttons() const { return buttons_; }

 private:
  friend class GUILayout;
  std::uint64_t passFrame_ = 0;
  float cursorY_ = 0;
  std::vector<Rect> buttons_;
};

}  // namespace engine
