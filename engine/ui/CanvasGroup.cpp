/*
 * Combines the settings of the enabled groups on an object and its ancestors, walking upwards;
 * with no groups, alpha is 1 and both gates are open.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v.Field("m_Alpha", alpha);
  v.Field("m_Interactable", interactable);
  v.Field("m_BlocksRaycasts", blocksRaycasts);
  v.Field("m_IgnoreParentGroups", ignoreParentGroups);
}

template <class F>
static void ForEachGroup(const Transform* t, F&& f) {
  // A group that ignores its parents is still applied itself before the walk ends, which also
  // skips later groups on the same object.
  for (; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      if (g->ignoreParentGroups) return;
    }
  }
}

float CanvasGroup::CombinedAlpha(const Transform* t) {
  float a = 1;
  // Nested groups at 0.5 and 0.5 give 0.25.
  ForEachGroup(t, [&](CanvasGroup& g) { a *= g.alpha; });
  return a;
}
bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
  bool ok = true;
  ForEachGroup(t, [&](CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}
bool CanvasGroup::GroupsBlockRaycasts(const Transform* t) {
  bool ok = true;
  ForEachGroup(t, [&](CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
