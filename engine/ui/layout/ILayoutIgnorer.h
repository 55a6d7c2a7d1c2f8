#pragma once

namespace engine {

// An object with an ignorer that says so is left out of its parent's layout group.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
