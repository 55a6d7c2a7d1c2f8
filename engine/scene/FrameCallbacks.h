#pragma once
// The frame-loop callbacks of a script component, and which of them a component type overrides.
// The world lists a component only under the callbacks its type overrides, so a phase never
// walks components that have nothing to do in it.
#include <array>
#include <cstdint>
#include <type_traits>

namespace engine {

class MonoBehaviour;

// The first four are walked every frame, each from a list of its own; Start runs once per
// component, from the world's start queue.
enum class FrameCallback : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Start };
inline constexpr int kWalkedCallbackCount = 4;
inline constexpr int kFrameCallbackCount = 5;

// A set of frame callbacks, one bit each.
using FrameCallbackSet = std::uint8_t;
constexpr FrameCallbackSet FrameCallbackBit(FrameCallback callback) {
  return static_cast<FrameCallbackSet>(1u << static_cast<unsigned>(callback));
}
// What a component of unknown type gets: a spare call to an empty callback costs little, a missed
// call would be a fault.
inline constexpr FrameCallbackSet kAllFrameCallbacks = (1u << kFrameCallbackCount) - 1;

namespace frame_callbacks_detail {
// `&T::Update` has MonoBehaviour's own member type exactly when neither T nor any class between
// them declares Update. An override, an overload, or an override the check may not name (private
// or protected) fails the test, and so counts as overridden.
template <class T>
concept InheritsStart = std::is_same_v<decltype(&T::Start), void (MonoBehaviour::*)()>;
template <class T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>;
template <class T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>;
template <class T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>;
template <class T>
concept InheritsOnGUI = std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>;
}  // namespace frame_callbacks_detail

// The frame callbacks that type T overrides, found at compile time.
template <class T>
constexpr FrameCallbackSet FrameCallbacksOf() {
  namespace d = frame_callbacks_detail;
  FrameCallbackSet set = 0;
  if constexpr (!d::InheritsStart<T>) set |= FrameCallbackBit(FrameCallback::Start);
  if constexpr (!d::InheritsFixedUpdate<T>) set |= FrameCallbackBit(FrameCallback::FixedUpdate);
  if constexpr (!d::InheritsUpdate<T>) set |= FrameCallbackBit(FrameCallback::Update);
  if constexpr (!d::InheritsLateUpdate<T>) set |= FrameCallbackBit(FrameCallback::LateUpdate);
  if constexpr (!d::InheritsOnGUI<T>) set |= FrameCallbackBit(FrameCallback::OnGUI);
  return set;
}

// How a per-frame list calls one callback of its component. The list entry carries it, so a
// walk knows where the call goes without first loading the component's vtable pointer: the call
// starts while the component's own line is still on its way.
using FrameCallbackCall = void (*)(MonoBehaviour&);

// What a component type does in the frame loop: the callbacks it overrides and, for each walked
// one, the call. Types known at compile time call their override directly; others go through the
// virtual function.
struct FrameCallbackTable {
  FrameCallbackSet overridden;
  std::array<FrameCallbackCall, kWalkedCallbackCount> calls;
};

// What a component of unknown type gets: every callback, each through the virtual function
// (engine/scene/FrameCallbackTables.h makes the table of a known type).
const FrameCallbackTable* AnyTypeFrameCallbackTable();

}  // namespace engine
