#pragma once

namespace engine {

// Sets sizes and positions during a layout rebuild, one axis at a time.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
