#pragma once
// Calls a delegate field through a copy: the delegate may reassign the field or destroy the
// component that holds it while it runs, and must not be freed under its own feet.
#include <functional>
#include <utility>

template <class... Params, class... Args>
void CallDelegate(const std::function<void(Params...)>& delegate, Args&&... args) {
  if (!delegate) return;
  const std::function<void(Params...)> running = delegate;
  running(std::forward<Args>(args)...);
}
