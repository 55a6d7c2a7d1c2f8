#pragma once
// The glide of a log view's scroll view to its bottom, one frame at a time: the vertical
// normalised position falls by the frame's distance over the content's height, and the glide ends
// with the position set to exactly (0, 0), in its second frame at the earliest.
#include "engine/ui/widgets/ScrollRect.h"

struct BottomGlide {
  bool& startMoveBottom;
  float& curBottomPos;
  int& curUseFrame;

  // One step with this frame's scaled time; a content height of 0 or less counts as the bottom.
  void Step(engine::ScrollRect& view, float moveBottomSpd, float deltaTime) const;
};
