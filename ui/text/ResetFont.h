#pragma once
// Names a font on a template's object for the screens' code; it has no behaviour of its own.
#include <memory>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/scene/MonoBehaviour.h"

class ResetFont : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ResetFont"; }
  void VisitFields(engine::FieldVisitor& v) override;

  std::shared_ptr<engine::Font> m_Font;
};
