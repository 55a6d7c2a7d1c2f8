#pragma once
// Places the renderer of its own object in one of the four bands of SortOrderType, at an offset
// inside it; GetSortByZ maps a depth to such an offset.
#include <cstdint>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "ui/render/SortOrderType.h"

class RenderSortCtrl : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "RenderSortCtrl"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  // Property names as the screens' code spells them; each setter applies the order at once.
  SortOrderType setSortType() const { return m_SortOrderType; }
  void setSortType(SortOrderType value);
  int setSortOffset() const { return m_SortOffset; }
  void setSortOffset(int value);
  // The band's base plus the offset, saturated to the 32-bit range; an offset past its band
  // spills into the next one.
  int getRealSortOrder() const;

  void Fresh();

  // An order offset 0..999 for curZ between min and max (clamped; 0 when min equals max or the
  // position is not a number).
  static int GetSortByZ(float curZ, float min = 0, float max = 100);

  int m_lastSort = -999;
  engine::Ptr<engine::Renderer> m_render;

 private:
  SortOrderType m_SortOrderType = SortOrderType::Ground;
  int m_SortOffset = 0;
};
