/*
 * Computes a sorting order as band base plus offset and writes it to the renderer. Both setters
 * and Start end in Fresh, so a changed setting reaches the renderer without a further call.
 * GetSortByZ stands apart: it touches no state and leaves passing its result on as an offset to
 * the caller.
 */
#include "ui/render/RenderSortCtrl.h"

#include <algorithm>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

static const bool kRenderSortCtrlRegistered = engine::ComponentRegistry::Register<RenderSortCtrl>("RenderSortCtrl");

void RenderSortCtrl::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_SortOrderType", m_SortOrderType);
  v.Field("m_SortOffset", m_SortOffset);
}

void RenderSortCtrl::Start() {
  m_render = GetComponent<engine::Renderer>();
  Fresh();
}

void RenderSortCtrl::setSortType(SortOrderType value) {
  m_SortOrderType = value;
  Fresh();
}

void RenderSortCtrl::setSortOffset(int value) {
  m_SortOffset = value;
  Fresh();
}

int RenderSortCtrl::getRealSortOrder() const {
  // In 64 bits: a large offset would overflow 32-bit arithmetic.
  const std::int64_t sum = static_cast<std::int64_t>(m_SortOrderType) + m_SortOffset;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

// Before Start has found the renderer this updates m_lastSort alone; Start then applies the
// settings held by that time.
void RenderSortCtrl::Fresh() {
  m_lastSort = getRealSortOrder();
  if (engine::Renderer* r = m_render.get()) r->sortingOrder = m_lastSort;
}

int RenderSortCtrl::GetSortByZ(float curZ, float min, float max) {
  if (min == max) return 0;
  float t = (curZ - min) / (max - min);
  // Written so that NaN (a NaN depth, or infinite bounds) lands on 0.
  if (!(t > 0)) t = 0;
  if (t > 1) t = 1;
  // The cast drops the fraction: curZ 25 in 0..100 gives t 0.25 and 249.75, hence 249; 999 needs t
  // to reach 1.
  return static_cast<int>(t * 999);
}
