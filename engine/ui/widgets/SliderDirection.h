#pragma once
// The direction a scrollbar or slider grows in as its value rises.

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

}  // namespace engine
