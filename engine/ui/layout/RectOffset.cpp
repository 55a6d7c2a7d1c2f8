/*
 * Hands the four margins to a field visitor under their stored names.
 */
#include "engine/ui/layout/RectOffset.h"

namespace engine {

void RectOffset::VisitFields(FieldVisitor& v) {
  v.Field("m_Left", left);
  v.Field("m_Right", right);
  v.Field("m_Top", top);
  v.Field("m_Bottom", bottom);
}

}  // namespace engine
