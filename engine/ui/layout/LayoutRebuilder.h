#pragma once
// Automatic layout: elements report min, preferred and flexible sizes; controllers set sizes and
// positions. A rebuild first gathers sizes bottom-up (children before parents), then lays out
// top-down, horizontally then vertically. Rebuilds are queued and run before rendering.
#include "engine/scene/RectTransform.h"

namespace engine {

class LayoutRebuilder {
 public:
  // Queues the layout that `rect` belongs to for the next canvas update.
  static void MarkLayoutForRebuild(RectTransform* rect);
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  static void Rebuild(RectTransform* layoutRoot);
};

}  // namespace engine
