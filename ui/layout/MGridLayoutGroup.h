#pragma once
// A grid that places the children of its element in cells when told to (Rebuild) and reports the
// extent it used. It is no layout group of the toolkit: nothing rebuilds it automatically.
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/RectOffset.h"

class MGridLayoutGroup : public engine::MonoBehaviour {
 public:
  enum class StartCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  enum class Arrangement { HorizontalFlow = 0, VerticalFlow = 1, Horizontal = 2, Vertical = 3 };
  enum class ChildAlignmentEnum {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
  };

  std::string_view TypeName() const override { return "MGridLayoutGroup"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Setters store a value only when it differs; none of them rebuilds.
  const engine::RectOffset& padding() const { return m_Padding; }
  void SetPadding(const engine::RectOffset& v);
  engine::Vector2 cellSize() const { return m_CellSize; }
  void SetCellSize(engine::Vector2 v);
  engine::Vector2 space() const { return m_Space; }
  void SetSpace(engine::Vector2 v);
  StartCorner startCorner() const { return m_StartCorner; }
  void SetStartCorner(StartCorner v);
  Arrangement arrangement() const { return m_Arrangement; }
  void SetArrangement(Arrangement v);
  ChildAlignmentEnum ChildAlignment() const { return m_childAlignment; }
  void SetChildAlignment(ChildAlignmentEnum v);
  int fixedCount() const { return m_FixedCount; }
  void SetFixedCount(int v);
  // The extent the last rebuild used, paddings included.
  engine::Vector2 wrapSize() const { return m_WrapSize; }
  engine::RectTransform* rectTransform();

  void Rebuild();

  bool SortDisableChild = false;
  bool IsContentSizeFitV = false;
  bool IsContentSizeFitH = false;

 private:
  engine::RectOffset m_Padding;
  engine::Vector2 m_CellSize{100, 100};
  engine::Vector2 m_Space{0, 0};
  StartCorner m_StartCorner = StartCorner::TopLeft;
  Arrangement m_Arrangement = Arrangement::HorizontalFlow;
  ChildAlignmentEnum m_childAlignment = ChildAlignmentEnum::TopLeft;
  int m_FixedCount = 0;
  engine::Vector2 m_WrapSize{0, 0};
  engine::Ptr<engine::RectTransform> m_RectTransform;
};
