/*
 * Keeps a list of entries per walked callback and, in each behaviour, its index into each list, so
 * a change of state needs no search. Remove only blanks entries; Compact later closes the gaps and
 * rewrites the indexes.
 */
#include "engine/scene/FrameCallbackLists.h"

#include "engine/scene/MonoBehaviour.h"

namespace engine {

void FrameCallbackLists::Add(MonoBehaviour& behaviour, bool runnable) {
  const FrameCallbackTable& table = *behaviour.frameCallbacks_;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    if (!(table.overridden & FrameCallbackBit(static_cast<FrameCallback>(i)))) continue;
    behaviour.callbackSlots_[i] = static_cast<int>(lists_[i].size());
    // A behaviour that may not run yet still takes its slot, so enabling it later keeps its place
    // in the order.
    lists_[i].push_back({&behaviour, runnable ? table.calls[i] : nullptr});
  }
}

void FrameCallbackLists::SetRunnable(const MonoBehaviour& behaviour, bool runnable) {
  const FrameCallbackTable& table = *behaviour.frameCallbacks_;
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (const int slot = behaviour.callbackSlots_[i]; slot >= 0)
      lists_[i][static_cast<std::size_t>(slot)].call = runnable ? table.calls[i] : nullptr;
}

void FrameCallbackLists::Remove(MonoBehaviour& behaviour) {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    int& slot = behaviour.callbackSlots_[i];
    if (slot < 0) continue;
    // Erasing here would shift later entries and make their behaviours' stored indexes wrong.
    lists_[i][static_cast<std::size_t>(slot)] = {nullptr, nullptr};
    slot = -1;
    needsCompaction_ = true;
  }
}

void FrameCallbackLists::Compact() {
  if (!needsCompaction_) return;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    std::vector<Entry>& list = lists_[i];
    std::erase_if(list, [](const Entry& e) { return e.behaviour == nullptr; });
    // With A, null, C, erasing moves C from 2 to 1, so its stored index must follow.
    for (std::size_t slot = 0; slot < list.size(); ++slot)
      list[slot].behaviour->callbackSlots_[i] = static_cast<int>(slot);
  }
  needsCompaction_ = false;
}

void FrameCallbackLists::Clear() {
  for (auto& list : lists_) {
    // With -1 in place, a later SetRunnable or Remove skips the emptied lists.
    for (const Entry& e : list)
      if (e.behaviour) e.behaviour->callbackSlots_.fill(-1);
    list.clear();
  }
  needsCompaction_ = false;
}

}  // namespace engine
