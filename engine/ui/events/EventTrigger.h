/*
 * Lets listeners be attached to pointer and selection events as data. Each handler override
 * forwards its event with a matching type to Fire, which invokes the callbacks of the entries in
 * triggers that carry that type. The class implements all these handler interfaces whatever the
 * list holds, so ExecuteEvents finds it as a handler even for an event with no entry, and a search
 * up the hierarchy ends at its object.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

// The numbers are spelled out because eventID goes through the field visitor: inserting or
// reordering values would change what an already stored number means.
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
  // Several entries may share one eventID; they are separate listeners and run in list order.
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
  // Compares every entry's eventID with the type, without stopping at the first match: with
  // entries for click, down and click, one click invokes the first and the third.
  void Fire(EventTriggerType type, PointerEventData& d);
};

}  // namespace engine
