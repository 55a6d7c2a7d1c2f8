#pragma once
// The sample game's first screen: a camera-space canvas with a title and a start button, drawn
// by the given camera so its post-process (the watermark) covers the whole frame.
#include <string_view>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace sample {

// Above the start-up loading window's canvas, should that still be on screen.
inline constexpr int kFirstScreenSortingOrder = 200;

// The screen's root object ("FirstScreen"), a child of `parent`.
engine::GameObject* BuildFirstScreen(engine::GameObject* parent, engine::Camera* camera, std::string_view title);

}  // namespace sample
