#pragma once
// Pointer input for the UI: raycasts against graphics (front to back), then enter, exit, down,
// up, click, drag and scroll events sent up the hierarchy to the first object that handles them.
// Input arrives through the Inject* calls (from the player's input layer, or from tests).
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Camera;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  // Weak: a result outlives the frame it was found in (the press raycast lasts until release).
  Ptr<GameObject> gameObject;
  Ptr<Graphic> graphic;
  Ptr<GraphicRaycaster> module;
  int depth = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position, delta, pressPosition, scrollDelta;
  Ptr<GameObject> pointerEnter, pointerPress, rawPointerPress, lastPress, pointerDrag;
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  std::vector<Ptr<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;
  Camera* pressEventCamera() const;
  Camera* enterEventCamera() const;
  void Use() { used = true; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
#define ENGINE_UI_HANDLER(Name, Method)                   \
  class Name : public virtual IEventSystemHandler {       \
   public:                                                \
    virtual void Method(PointerEventData& eventData) = 0; \
  };
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag)
ENGINE_UI_HANDLER(IDragHandler, OnDrag)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag)
ENGINE_UI_HANDLER(IDropHandler, OnDrop)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect)
#undef ENGINE_UI_HANDLER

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

class EventSystem : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "EventSystem"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  static EventSystem* current();

  int pixelDragThreshold = 10;
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go, PointerEventData* data = nullptr);

  // Every raycaster's hits, front to back.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  bool IsPointerOverGameObject(int pointerId = 0) const;

  void InjectPointerDown(Vector2 screenPosition, int pointerId = 0);
  void InjectPointerMove(Vector2 screenPosition, int pointerId = 0);
  void InjectPointerUp(Vector2 screenPosition, int pointerId = 0);
  void InjectClick(Vector2 screenPosition, int pointerId = 0);
  void InjectScroll(Vector2 screenPosition, Vector2 scrollDelta, int pointerId = 0);
  // Typed text for the selected object (an input field).
  void InjectText(const std::string& text);

  PointerEventData* pointerData(int pointerId);

 private:
  // Shared, so that a pointer's data outlives a handler destroying this event system mid-event.
  std::shared_ptr<PointerEventData> DataFor(int pointerId, Vector2 position);
  void UpdateRaycast(PointerEventData& data);
  static void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ProcessDrag(PointerEventData& data);
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  Ptr<GameObject> selected_;
};

class GraphicRaycaster : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "GraphicRaycaster"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
  Camera* eventCamera() const;
  static std::vector<GraphicRaycaster*> All();

  bool ignoreReversedGraphics = true;
};

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16
};

// Routes pointer events to listeners by event type.
class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<PointerEventData&> callback;
    void VisitFields(FieldVisitor& v);
  };
  std::string_view TypeName() const override { return "EventTrigger"; }
  void VisitFields(FieldVisitor& v) override;
  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& d) override { Fire(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override { Fire(EventTriggerType::InitializePotentialDrag, d); }
  void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Fire(EventTriggerType::Drop, d); }
  void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }
  void OnSelect(PointerEventData& d) override { Fire(EventTriggerType::Select, d); }
  void OnDeselect(PointerEventData& d) override { Fire(EventTriggerType::Deselect, d); }

 private:
  void Fire(EventTriggerType type, PointerEventData& d);
};

}  // namespace engine
