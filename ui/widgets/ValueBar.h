#pragma once
// The base of bars that show one value; subclasses draw it in `Fresh`.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class ValueBar : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ValueBar"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Draws nothing here.
  virtual void Fresh(float valueNum);

  float m_Value = 0;
};
