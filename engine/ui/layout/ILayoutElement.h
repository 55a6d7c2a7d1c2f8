#pragma once
// Automatic layout: elements report min, preferred and flexible sizes; controllers set sizes and
// positions. A rebuild first gathers sizes bottom-up (children before parents), then lays out
// top-down, horizontally then vertically. Rebuilds are queued and run before rendering.

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
