#pragma once
// A named number over a bar whose width is the value's share of a full width. The width follows
// min(value, 1) and has no lower bound: a negative value gives a negative width.
#include <cstdint>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

class ProgressSizeBar : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ProgressSizeBar"; }
  void VisitFields(engine::FieldVisitor& v) override;

  void Fresh(float scrollValue);
  void Fresh(float scrollValue, std::string_view numStr, std::string_view name);
  // Shows curNum / amount (0 without an amount) with the number text "curNum/amount".
  void Fresh(std::int64_t curNum, std::int64_t amount, std::string_view name);
  // Editor validation of the settings: previews `_curValue`.
  void OnValidate();

  engine::Ptr<engine::Text> m_NameText;
  engine::Ptr<engine::Text> m_NumText;
  engine::Ptr<engine::RectTransform> m_Handle;
  float m_MaxWidth = 0;

 private:
  float _curValue = 0;
};
