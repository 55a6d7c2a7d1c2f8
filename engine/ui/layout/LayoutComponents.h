#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/layout/ILayoutGroup.h"
#include "engine/ui/layout/ILayoutIgnorer.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

// Helpers the layout components share: which of an object's components take part in layout.
namespace layout_internal {

// The enabled components of `rect`'s object that implement I. Each keeps a weak reference to
// its component: layout callbacks run over the list, and one may destroy another.
template <class I>
class EnabledList {
 public:
  explicit EnabledList(const RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    for (const Ptr<Component>& c : rect->gameObject()->ComponentRefs()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->enabled()) continue;
      if (auto* i = dynamic_cast<I*>(c.get())) items_.push_back({c, i});
    }
  }
  bool empty() const { return items_.empty(); }
  // Calls `fn` on each listed component still alive.
  template <class F>
  void ForEachAlive(F&& fn) const {
    for (const Item& item : items_)
      if (item.owner) fn(*item.item);
  }

 private:
  struct Item {
    Ptr<Component> owner;
    I* item;
  };
  std::vector<Item> items_;
};

template <class I>
EnabledList<I> EnabledOf(const RectTransform* rect) {
  return EnabledList<I>(rect);
}

inline bool HasLayoutGroup(const RectTransform* rect) { return !EnabledOf<ILayoutGroup>(rect).empty(); }

inline bool IgnoresLayout(const RectTransform* rect) {
  bool ignores = false;
  EnabledOf<ILayoutIgnorer>(rect).ForEachAlive([&](ILayoutIgnorer& i) { ignores = ignores || i.ignoreLayout(); });
  return ignores;
}

// Controllers resizing their own layout: a resize during the rebuild must not queue another pass.
inline void MarkLayoutUnlessRebuilding(const Behaviour& controller) {
  if (!controller.gameObject() || !controller.isActiveAndEnabled()) return;
  auto* reg = CanvasUpdateRegistry::Current();
  if (reg && reg->IsRebuildingLayout()) return;
  LayoutRebuilder::MarkLayoutForRebuild(controller.gameObject()->rectTransform());
}

}  // namespace layout_internal

}  // namespace engine
