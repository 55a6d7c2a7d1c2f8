#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A graphic that masks (stencil masks) and clipping rectangles act on.
class MaskableGraphic : public Graphic {
 public:
  void VisitFields(FieldVisitor& v) override;
  bool maskable() const { return m_Maskable; }
  void SetMaskable(bool value) { m_Maskable = value; }

 protected:
  bool m_Maskable = true;
};

}  // namespace engine
