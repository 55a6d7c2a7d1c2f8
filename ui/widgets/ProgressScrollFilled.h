#pragma once
// A named number over a filled image whose fill amount shows the value.
#include <cstdint>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ProgressScrollFilled : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ProgressScrollFilled"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void Fresh(float scrollValue);
  void Fresh(float scrollValue, std::string_view numStr, std::string_view name);
  void Fresh(float scrollValue, std::string_view numStr);
  // Shows curNum / amount (0 without an amount) with the number text "curNum/amount".
  void Fresh(std::int64_t curNum, std::int64_t amount, std::string_view name);

  engine::Ptr<engine::Text> m_NameText;
  engine::Ptr<engine::Text> m_NumText;
  engine::Ptr<engine::Image> m_Handle;
  engine::Ptr<engine::Image> m_Bg;
};
