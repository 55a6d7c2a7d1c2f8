#pragma once
// UI events with persistent listeners (editor-set: a target component and a method registered by
// name on it) and run-time listeners (functions). Persistent ones run first, then run-time ones in
// the order added. RemoveAllListeners drops the run-time listeners only.
#include <functional>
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
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void AddPersistentListener(MonoBehaviour* target, std::string methodName) {
    persistent.push_back({Ptr<MonoBehaviour>(target), std::move(methodName)});
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }

  // Listeners added or removed while the event runs take effect from the next Invoke. Both
  // lists are taken before anything runs: a call may destroy the event's owner, and this event
  // with it.
  void Invoke(Args... args) {
    const std::vector<PersistentCall> calls = persistent;
    const std::vector<Entry> listeners = listeners_;
    for (const auto& call : calls)
      if (MonoBehaviour* t = call.target.get()) t->SendMessage(call.methodName, {}, false);
    for (const auto& e : listeners) e.fn(args...);
  }

  void VisitFields(FieldVisitor& v) { v.Field("m_PersistentCalls", persistent); }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
