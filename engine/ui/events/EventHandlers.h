/*
 * Declares one single-method interface per UI event through a macro. Each inherits the common base
 * virtually, so a component that implements several has one shared IEventSystemHandler and
 * converts to it without ambiguity.
 */
#pragma once
// The handler interfaces a component implements to receive pointer events.
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
// Name becomes the class and Method its pure virtual function; the macro is undefined after the
// list to keep it out of including files.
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

}  // namespace engine
