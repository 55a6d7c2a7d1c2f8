/*
 * Draws buttons straight into the screen texture and reports a click from the same call. The
 * layout state lives in the player's ImmediateGui: the first button of a frame resets it, and each
 * later one is placed below the last. Clicks are worked out from the press position, the current
 * position and the button release, so no button needs an identity kept between frames.
 */
#include "engine/ui/imgui/GUILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/loop/Player.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/raster/Rasterizer.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
namespace {

constexpr Color kButtonColor{0.22f, 0.22f, 0.22f, 0.85f};
constexpr Color kButtonPressedColor{0.12f, 0.12f, 0.12f, 0.9f};

UIVertex Corner(float x, float y, Color color) {
  UIVertex v;
  v.position = {x, y, 0};
  v.color = color;
  return v;
}

// `rect` in GUI coordinates (y down); the rasterizer's origin is the bottom-left corner.
void DrawButton(Rasterizer& raster, const Rect& rect, std::string_view text, bool pressed, TextGenerator& generator,
                const TextGenerationSettings& settings) {
  // Flips y: on a screen 600 high, a rectangle from y 10 to 40 has its top at 590 and its bottom
  // at 560.
  const float screenHeight = static_cast<float>(raster.target().height());
  const float bottom = screenHeight - rect.yMax();
  const float top = screenHeight - rect.yMin();
  const Color fill = pressed ? kButtonPressedColor : kButtonColor;
  const UIVertex box[4] = {Corner(rect.xMin(), top, fill), Corner(rect.xMax(), top, fill),
                           Corner(rect.xMax(), bottom, fill), Corner(rect.xMin(), bottom, fill)};
  raster.DrawQuads(box, DrawState{});
  // The box is already drawn, so a label that yields no glyphs still leaves a visible button.
  if (!generator.Populate(text, settings)) return;
  // A copy, since the loop below shifts the vertices from the generator's own space to the
  // button's centre on screen.
  std::vector<UIVertex> glyphs = generator.verts();
  const Vector2 centre{rect.x + rect.width / 2, screenHeight - (rect.y + rect.height / 2)};
  for (UIVertex& v : glyphs) {
    v.position.x += centre.x;
    v.position.y += centre.y;
  }
  DrawState state;
  state.texture = settings.font->texture().get();
  raster.DrawQuads(glyphs, state);
}

}  // namespace

ImmediateGui* ImmediateGui::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<ImmediateGui>() : nullptr;
}

bool GUILayout::Button(std::string_view text) {
  Player* player = Player::Current();
  if (!player || !player->time().inGUIPass) return false;
  ImmediateGui& gui = player->Service<ImmediateGui>();
  // A new frame number marks the first button of a frame. Further buttons with the same number
  // keep stacking, even if the GUI pass ran again.
  if (gui.passFrame_ != player->time().frameCount) {
    gui.passFrame_ = player->time().frameCount;
    gui.cursorY_ = kSpacing;
    gui.buttons_.clear();
  }

  TextGenerator generator;
  TextGenerationSettings settings;
  settings.font = Font::defaultFont();
  settings.fontSize = kFontSize;
  settings.color = Color::white();
  settings.richText = false;
  settings.textAnchor = TextAnchor::MiddleCenter;
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  // Rounded up so that the box is never narrower than its label: a width of 41.3 becomes 42 before
  // the padding is added on both sides.
  const float labelWidth = std::ceil(generator.GetPreferredWidth(text, settings));
  const Rect rect{kSpacing, gui.cursorY_, labelWidth + 2 * kPadding, kFontSize + 2 * kPadding};
  // Moves the cursor on for the next call, so the order of calls is the order on screen, from the
  // top down.
  gui.cursorY_ += rect.height + kSpacing;
  gui.buttons_.push_back(rect);
  // Set only now because the rectangle depends on the measured width; DrawButton needs it to lay
  // out the label.
  settings.generationExtents = rect.size();

  // Input positions are from the bottom-left corner; GUI rectangles from the top-left.
  RenderTexture& screen = RenderSystem::Current()->screen();
  const float screenHeight = static_cast<float>(screen.height());
  auto inside = [&](Vector2 p) { return rect.Contains({p.x, screenHeight - p.y}); };
  // The press must have started on this button as well as ended on it, so dragging onto it or off
  // it before release does not click.
  const bool pressedHere = inside(Input::pressPosition());
  const bool clicked =
      Input::GetMouseButtonUp(0) && pressedHere && inside(Vector2{Input::mousePosition().x, Input::mousePosition().y});

  Rasterizer raster(screen);
  // The pressed colour depends on where the press began, so it stays while the button is held even
  // if the pointer leaves the rectangle.
  DrawButton(raster, rect, text, Input::GetMouseButton(0) && pressedHere, generator, settings);
  screen.IncrementUpdateCount();
  return clicked;
}

}  // namespace engine
