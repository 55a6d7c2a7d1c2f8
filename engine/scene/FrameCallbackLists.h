#pragma once
// The woken script components listed under each per-frame callback their type overrides, in wake
// order. Each entry carries the call to make and whether its component may be called now
// (started, enabled, on an active object, not going); the world keeps that current as those
// change, so a walk decides and calls from the list alone, without reaching into the component
// or its object first.
#include <array>
#include <cstddef>
#include <vector>
#ifndef LOOP_PF_MODE
#define LOOP_PF_MODE 1
#endif
#ifndef LOOP_PF_AHEAD
#define LOOP_PF_AHEAD 24
#endif

#include "engine/scene/FrameCallbacks.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class FrameCallbackLists {
 public:
  struct Entry {
    MonoBehaviour* behaviour;  // null once removed; the slot goes at the next compaction
    FrameCallbackCall call;    // null while the component may not be called
  };

  // Lists a behaviour under its type's per-frame callbacks, after every one listed before it.
  void Add(MonoBehaviour& behaviour, bool runnable);
  void SetRunnable(const MonoBehaviour& behaviour, bool runnable);
  void Remove(MonoBehaviour& behaviour);
  // Drops the slots of removed behaviours, keeping the order; never during a walk.
  void Compact();
  void Clear();
  std::size_t size(FrameCallback callback) const { return lists_[Index(callback)].size(); }

  // Calls f(behaviour, call) for each runnable entry listed when the walk starts. f may add,
  // enable, disable or destroy components: the walk reads each entry afresh, so it skips one that
  // an earlier call made unrunnable and survives the list growing (or being cleared) under it.
  template <class F>
  void Walk(FrameCallback callback, F&& f) {
    std::vector<Entry>& list = lists_[Index(callback)];
    const std::size_t count = list.size();  // those woken during the walk have not started
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
      if (i + kPrefetchAhead < list.size())
        __builtin_prefetch(reinterpret_cast<const char*>(list[i + kPrefetchAhead].behaviour) + kOwnFieldsOffset);
      if (const Entry e = list[i]; e.call) f(*e.behaviour, e.call);
    }
  }

 private:
  // A callback works on its own type's fields, which start right after the base class; the call
  // itself needs nothing else of the component. Asking for that line a few entries early overlaps
  // those loads when the components no longer fit in cache.
  static constexpr std::size_t kPrefetchAhead = 16;
  static constexpr std::size_t kOwnFieldsOffset = sizeof(MonoBehaviour);
  static constexpr std::size_t Index(FrameCallback callback) { return static_cast<std::size_t>(callback); }

  std::array<std::vector<Entry>, kWalkedCallbackCount> lists_;
  bool needsCompaction_ = false;
};

}  // namespace engine
