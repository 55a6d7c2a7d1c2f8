#pragma once
// UI events with persistent listeners (editor-set: a target component and a method registered by
// name on it) and run-time listeners (functions). Persistent ones run first, then run-time ones in
// the order added. RemoveAllListeners drops the run-time listeners only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

struct PersistentCall {
  Ptr<MonoBehaviour> target;
  std::string methodName;
  void VisitFields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("methodName", methodName);
  }
};

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    auto next = listeners_ ? std::make_shared<std::vector<Entry>>(*listeners_) : std::make_shared<std::vector<Entry>>();
    next->push_back({nextId_, std::move(listener)});
    listeners_ = std::move(next);
    return nextId_++;
  }
  void RemoveListener(int id) {
    if (!listeners_) return;
    auto next = std::make_shared<std::vector<Entry>>(*listeners_);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

  void AddPersistentListener(MonoBehaviour* target, std::string methodName) {
    persistent.push_back({Ptr<MonoBehaviour>(target), std::move(methodName)});
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }

  // Listeners added or removed while the event runs take effect from the next Invoke. Both
  // lists are taken before anything runs: a call may destroy the event's owner, and this event
  // with it. The run-time list is shared, never changed in place, so taking it costs no copy
  // (events such as a scroll view's value change fire on every frame).
  void Invoke(Args... args) {
    const std::shared_ptr<const std::vector<Entry>> listeners = listeners_;
    if (!persistent.empty()) {
      const std::vector<PersistentCall> calls = persistent;
      for (const auto& call : calls)
        if (MonoBehaviour* t = call.target.get()) t->SendMessage(call.methodName, {}, false);
    }
    if (listeners)
      for (const auto& e : *listeners) e.fn(args...);
  }

  void VisitFields(FieldVisitor& v) { v.Field("m_PersistentCalls", persistent); }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::shared_ptr<const std::vector<Entry>> listeners_;  // null while there are none
  int nextId_ = 1;
};

}  // namespace engine
