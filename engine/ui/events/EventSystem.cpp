/*
 * Turns injected pointer, scroll and text input into handler calls on game objects. A pointer
 * injection fetches that pointer's stored data, raycasts for the front object, sends exit and
 * enter events, then runs its own press, drag, release or scroll step. Pointer down writes the
 * press state that moves use and pointer up clears, so the calls must come in that order. Handlers
 * may destroy objects or the event system itself, hence the weak pointers and the shared pointer
 * data held across calls.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/RendererRaycaster.h"
#include "engine/ui/widgets/InputField.h"

namespace engine {

namespace {
// Finds the registry through the component's own world and not through Current().
CanvasUpdateRegistry& RegistryOf(const Component& c) {
  return CanvasUpdateRegistry::Get(c.gameObject()->world().player());
}
}  // namespace

ENGINE_REGISTER_COMPONENT(EventSystem);

void EventSystem::VisitFields(FieldVisitor& v) { v.Field("m_DragThreshold", pixelDragThreshold); }
void EventSystem::OnEnable() { RegistryOf(*this).eventSystems.push_back(this); }
void EventSystem::OnDisable() { std::erase(RegistryOf(*this).eventSystems, this); }

// Systems are appended as they are enabled, so the earliest one still registered is current.
EventSystem* EventSystem::current() {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  return registry && !registry->eventSystems.empty() ? registry->eventSystems.front() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* data) {
  if (selected_.get() == go) return;
  PointerEventData local;
  PointerEventData& d = data ? *data : local;
  // A deselect handler may destroy this event system or the object about to be selected.
  Ptr<EventSystem> self(this);
  Ptr<GameObject> next(go);
  if (GameObject* old = selected_.get())
    ExecuteEvents::Execute<IDeselectHandler>(old, d, &IDeselectHandler::OnDeselect);
  if (!self) return;
  // Stored after the deselect call, so that handler still sees the old object as selected.
  selected_ = next;
  if (GameObject* g = next.get()) ExecuteEvents::Execute<ISelectHandler>(g, d, &ISelectHandler::OnSelect);
}

// Fills results front to back; the first entry is the one that receives pointer events.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  // Weak: a raycast filter may destroy a canvas whose raycaster has yet to run.
  const std::vector<GraphicRaycaster*> found = GraphicRaycaster::All();
  const std::vector<Ptr<GraphicRaycaster>> raycasters(found.begin(), found.end());
  for (const Ptr<GraphicRaycaster>& r : raycasters)
    if (r) r->Raycast(data, results);
  const std::vector<RendererRaycaster*> foundWorld = RendererRaycaster::All();
  const std::vector<Ptr<RendererRaycaster>> worldRaycasters(foundWorld.begin(), foundWorld.end());
  for (const Ptr<RendererRaycaster>& r : worldRaycasters)
    if (r) r->Raycast(data, results);
  // Hits whose object a later filter destroyed are no hits.
  std::erase_if(results, [](const RaycastResult& r) { return !r.gameObject; });
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // World objects draw under the canvases, so every graphic is in front of them.
    if (a.worldObject != b.worldObject) return b.worldObject;
    if (a.worldObject) return a.distance != b.distance ? a.distance < b.distance : a.depth > b.depth;
    // Sorting order outranks depth: order 1 at depth 0 comes before order 0 at depth 9. Full ties
    // keep the order in which the raycasters reported them.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter != nullptr;
}

PointerEventData* EventSystem::pointerData(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Returns shared ownership so that the data outlives this system if a handler destroys it.
std::shared_ptr<PointerEventData> EventSystem::DataFor(int pointerId, Vector2 position) {
  Input::SetMousePosition(gameObject()->world().player(), position);
  std::shared_ptr<PointerEventData>& slot = pointers_[pointerId];
  const bool inserted = !slot;
  if (inserted) slot = std::make_shared<PointerEventData>();
  PointerEventData& d = *slot;
  d.pointerId = pointerId;
  // A new pointer has no earlier position, so its delta is zero; afterwards a move from x = 100 to
  // x = 130 gives 30.
  d.delta = inserted ? Vector2{} : position - d.position;
  d.position = position;
  // Scroll and the used flag last for one injection; press, drag and hover state stay.
  d.scrollDelta = {};
  d.used = false;
  return slot;
}

void EventSystem::UpdateRaycast(PointerEventData& d) {
  std::vector<RaycastResult> hits;
  RaycastAll(d, hits);
  // A miss stores an empty result, so later steps do not act on the previous target.
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Compares the new target's ancestor chain with the objects hovered before. With B and C both
// under A, moving from B to C sends exit to B and enter to C, and nothing to A.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  // Weak: exit and enter handlers may destroy objects of either chain.
  const Ptr<GameObject> enter(newEnter);
  std::vector<Ptr<GameObject>> chain;
  for (Transform* t = newEnter ? newEnter->transform() : nullptr; t; t = t->parent())
    chain.emplace_back(t->gameObject());
  auto inChain = [&](GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [g](const Ptr<GameObject>& p) { return p.get() == g; });
  };
  // Copied because hovered is cleared and refilled below while the old list is still needed to
  // tell who was already entered.
  const auto old = d.hovered;
  for (auto& h : old)
    if (GameObject* g = h.get(); g && !inChain(g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
  d.hovered.clear();
  // The chain was built from the target upwards, so the reverse walk enters ancestors before
  // children and stores hovered root first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* g = it->get();
    if (!g) continue;
    bool wasHovered = std::any_of(old.begin(), old.end(), [g](const Ptr<GameObject>& p) { return p.get() == g; });
    d.hovered.emplace_back(g);
    if (!wasHovered) ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
  }
  d.pointerEnter = enter;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  // A pointer that did not move neither starts a drag nor sends an empty drag step.
  if (!d.pressed || !drag || d.delta.sqrMagnitude() == 0) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from the press position, so small moves add up. With a threshold of 10, an offset
    // of (6, 8) gives 36 + 64 = 100, which reaches 100 and starts the drag.
    if (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
      d.dragging = true;
      // A press that became a drag is no click, whichever object it ends over.
      d.eligibleForClick = false;
    }
  }
  if (!d.dragging) return;
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    // A drag that started on a pressable child takes the press away: no click follows.
    if (GameObject* press = d.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read again, as the begin-drag or pointer-up handler may have destroyed the object.
  if (GameObject* g = d.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(g, d, &IDragHandler::OnDrag);
}

void EventSystem::InjectPointerMove(Vector2 pos, int pointerId) {
  Ptr<EventSystem> self(this);
  const auto data = DataFor(pointerId, pos);
  PointerEventData& d = *data;
  UpdateRaycast(d);
  HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
  // ProcessDrag reads this system's threshold, so it must not run once an enter or exit handler
  // has destroyed the system.
  if (self) ProcessDrag(d);
}

void EventSystem::InjectPointerDown(Vector2 pos, int pointerId) {
  Ptr<EventSystem> self(this);
  const auto data = DataFor(pointerId, pos);
  PointerEventData& d = *data;
  UpdateRaycast(d);
  const Ptr<GameObject> current = d.pointerCurrentRaycast.gameObject;
  HandleEnterExit(d, current.get());
  if (!self) return;
  d.pressed = true;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = pos;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // A press that does not resolve to the selected object clears the selection before the down
  // handlers run, leaving them free to select something new.
  if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.get())
    SetSelectedGameObject(nullptr, &d);
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, d, &IPointerDownHandler::OnPointerDown);
  // If nothing took the down event, the click handler's object becomes the press target, so a
  // component that handles only clicks still gets them.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  float now = Time::unscaledTime();
  // Counts quick repeats on one object: presses at 1.0, 1.2 and 1.6 seconds, each released in
  // place, give counts 1, 2 and 1.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = current;
  // Looked up apart from the press target, so the two may differs; ProcessDrag then withdraws the
  // press once a drag begins.
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  if (GameObject* g = d.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        g, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::InjectPointerUp(Vector2 pos, int pointerId) {
  Ptr<EventSystem> self(this);
  const auto data = DataFor(pointerId, pos);
  PointerEventData& d = *data;
  UpdateRaycast(d);
  const Ptr<GameObject> current = d.pointerCurrentRaycast.gameObject;
  HandleEnterExit(d, current.get());
  // The last movement is handled before the release, so letting go far enough from the press ends
  // a drag and is no click.
  if (self) ProcessDrag(d);
  if (GameObject* press = d.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
  // A click needs the object under the release to resolve to the pressed one, so releasing
  // elsewhere gives none.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // Fetched again, since the pointer-up handler may have destroyed the object.
  GameObject* press = d.pointerPress.get();
  // Release order: pointer up, click, drop, end drag.
  if (press && press == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
  // Drop goes to what lies under the pointer, while end drag goes to the dragged object.
  if (d.pointerDrag && d.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(current.get(), d, &IDropHandler::OnDrop);
  d.eligibleForClick = false;
  // Kept for the next press's click count; null if a drag withdrew the press, so that count
  // restarts at 1.
  d.lastPress = d.pointerPress;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  // Cleared after the end-drag call, whose handler still sees dragging and pointerDrag set.
  d.dragging = false;
  d.pointerDrag = nullptr;
  d.pressed = false;
}

void EventSystem::InjectClick(Vector2 pos, int pointerId) {
  Ptr<EventSystem> self(this);
  InjectPointerDown(pos, pointerId);
  // The release is skipped if a handler of the press destroyed this system.
  if (self) InjectPointerUp(pos, pointerId);
}

void EventSystem::InjectScroll(Vector2 pos, Vector2 delta, int pointerId) {
  const auto data = DataFor(pointerId, pos);
  PointerEventData& d = *data;
  UpdateRaycast(d);
  HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
  // Set after the enter and exit calls, which therefore see a zero scroll.
  d.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(), d,
                                                  &IScrollHandler::OnScroll);
}

// Appends to the focused input fields on the selected object; with no selection the text is
// dropped.
void EventSystem::InjectText(const std::string& text) {
  GameObject* go = selected_.get();
  if (!go) return;
  // Weak: a value-changed listener may destroy a sibling field.
  for (const Ptr<Component>& c : go->ComponentRefs())
    if (auto* field = dynamic_cast<InputField*>(c.get()); field && field->isFocused()) field->AppendText(text);
}

}  // namespace engine
