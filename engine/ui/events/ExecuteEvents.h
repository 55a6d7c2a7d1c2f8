#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

// Sends an event to the handlers on one object (enabled, active components only).
class ExecuteEvents {
 public:
  template <class H>
  static bool Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target) return false;
    bool any = false;
    Ptr<GameObject> alive(target);
    for (const Handler<H>& h : Handlers<H>(target)) {
      // An earlier handler may have destroyed this one.
      if (!h.owner) continue;
      (h.handler->*method)(data);
      any = true;
      if (!alive) break;
    }
    return any;
  }
  // The first object from `root` upwards that has an H handler; null when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
      if (!Handlers<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
  }
  // Executes on the first handling object upwards from `root`; returns it (null when none, or
  // when a handler destroyed it).
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Ptr<GameObject> alive(target);
    Execute<H>(target, data, method);
    return alive.get();  // null when a handler destroyed it
  }

  template <class H>
  struct Handler {
    Ptr<Component> owner;
    H* handler;
  };
  template <class H>
  static std::vector<Handler<H>> Handlers(GameObject* go) {
    std::vector<Handler<H>> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (const Ptr<Component>& c : go->ComponentRefs()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->enabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) out.push_back({c, h});
    }
    return out;
  }
};

}  // namespace engine
