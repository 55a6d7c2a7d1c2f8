#pragma once
// A named number over a scrollbar whose handle size shows the value.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"

class NumScrollTool : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "NumScrollTool"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void Fresh(float scrollValue, std::string_view numStr, std::string_view name);

  engine::Ptr<engine::Text> m_NameText;
  engine::Ptr<engine::Text> m_NumText;
  engine::Ptr<engine::Scrollbar> m_Scroll;
};
