#pragma once
// The frame-callback table of a component type: its overridden callbacks and how a per-frame
// list calls each one.
#include "engine/scene/FrameCallbacks.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace frame_callbacks_detail {
template <FrameCallback C>
void CallVirtual(MonoBehaviour& behaviour) {
  if constexpr (C == FrameCallback::FixedUpdate) behaviour.FixedUpdate();
  if constexpr (C == FrameCallback::Update) behaviour.Update();
  if constexpr (C == FrameCallback::LateUpdate) behaviour.LateUpdate();
  if constexpr (C == FrameCallback::OnGUI) behaviour.OnGUI();
}

// Calls T's own override without the virtual dispatch, which is exact because T is the
// component's own type (its creator made a T). An override the call may not name (private or
// protected) goes through the virtual function.
template <class T, FrameCallback C>
void CallDirect(MonoBehaviour& behaviour) {
  auto& t = static_cast<T&>(behaviour);
  if constexpr (C == FrameCallback::FixedUpdate && requires { t.T::FixedUpdate(); })
    t.T::FixedUpdate();
  else if constexpr (C == FrameCallback::Update && requires { t.T::Update(); })
    t.T::Update();
  else if constexpr (C == FrameCallback::LateUpdate && requires { t.T::LateUpdate(); })
    t.T::LateUpdate();
  else if constexpr (C == FrameCallback::OnGUI && requires { t.T::OnGUI(); })
    t.T::OnGUI();
  else
    CallVirtual<C>(behaviour);
}

template <class T>
inline constexpr FrameCallbackTable kTableOf = {
    FrameCallbacksOf<T>(),
    {&CallDirect<T, FrameCallback::FixedUpdate>, &CallDirect<T, FrameCallback::Update>,
     &CallDirect<T, FrameCallback::LateUpdate>, &CallDirect<T, FrameCallback::OnGUI>}};

inline constexpr FrameCallbackTable kAnyTypeTable = {
    kAllFrameCallbacks,
    {&CallVirtual<FrameCallback::FixedUpdate>, &CallVirtual<FrameCallback::Update>,
     &CallVirtual<FrameCallback::LateUpdate>, &CallVirtual<FrameCallback::OnGUI>}};
}  // namespace frame_callbacks_detail

// The table of type T; its creator records it on every T it makes.
template <class T>
constexpr const FrameCallbackTable* FrameCallbackTableOf() {
  return &frame_callbacks_detail::kTableOf<T>;
}

}  // namespace engine
