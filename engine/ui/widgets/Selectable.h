/*
 * Event handlers feed three protected flags, and the visible state is computed from them on
 * request instead of being stored. A derived widget that overrides one of these events or OnEnable
 * has to call the base version, or the flags and the tint fall out of step.
 */
#pragma once
// The base of interactive controls: interactable flag, target graphic, colour tint by state.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/ColorBlock.h"

namespace engine {

class Image;

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  // With None, UpdateState and OnDisable leave the graphic's colour alone.
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // A group can change what IsInteractable returns without touching any flag here, so the tint has
  // to be worked out again.
  void OnCanvasGroupChanged() { UpdateState(); }

  // Reports this control's own flag only; a blocking canvas group does not show here.
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool value);
  // Interactable itself and not blocked by a canvas group above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
  void SetTargetGraphic(Graphic* g);
  Image* image() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& d) override;
  void OnPointerUp(PointerEventData& d) override;
  void OnPointerEnter(PointerEventData& d) override;
  void OnPointerExit(PointerEventData& d) override;
  void OnSelect(PointerEventData& d) override;
  void OnDeselect(PointerEventData& d) override;

 protected:
  void UpdateState();
  bool m_Interactable = true;
  Ptr<Graphic> m_TargetGraphic;
  // Several of these can be true at once; currentSelectionState decides which one shows.
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
};

}  // namespace engine
