/*
 * Adds the maskable flag to the fields that Graphic already exposes.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void MaskableGraphic::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("m_Maskable", m_Maskable);
}

}  // namespace engine
