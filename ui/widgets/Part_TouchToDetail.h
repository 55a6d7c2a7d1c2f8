#pragma once
// A press-and-hold detail popup: pressing shows the popup with the stored text, releasing hides
// it. The screens' templates bind the two handlers to the widget's press and release events
// (also by name: "BtnEvt_PressDown", "BtnEvt_PressUp").
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"

class Part_TouchToDetail : public engine::MonoBehaviour {
 public:
  Part_TouchToDetail();
  std::string_view TypeName() const override { return "Part_TouchToDetail"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void SetShowText(std::string_view showStr);
  // Shows or hides the popup; showing writes the stored text into both texts.
  virtual void ShowDetail(bool isTrue);
  void BtnEvt_PressDown(const engine::PointerEventData* eventData);
  void BtnEvt_PressUp();

  engine::Ptr<engine::Transform> m_DetailRoot;
  engine::Ptr<engine::Text> m_AnchorText;
  engine::Ptr<engine::Text> m_DetailText;

 private:
  engine::Ptr<engine::EventTrigger> m_trigger;
  std::string m_showString;
};
