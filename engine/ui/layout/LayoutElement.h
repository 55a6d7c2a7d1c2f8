/*
 * Declares a component that takes part in layout only by answering queries: sizes and a priority
 * for LayoutUtility, and a flag that groups check when collecting children. It neither computes
 * nor applies sizes. Setters store the value and queue a rebuild, even if the value is unchanged;
 * writing through VisitFields queues none.
 */
#pragma once
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/ILayoutIgnorer.h"

namespace engine {

// Overrides the layout sizes of its object, or takes it out of its parent's layout.
class LayoutElement : public MonoBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  std::string_view TypeName() const override { return "LayoutElement"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetDirty();

  // While true and enabled, the parent group neither measures nor places this object.
  bool ignoreLayout() const override { return m_IgnoreLayout; }
  float minWidth() const override { return m_MinWidth; }
  float minHeight() const override { return m_MinHeight; }
  float preferredWidth() const override { return m_PreferredWidth; }
  float preferredHeight() const override { return m_PreferredHeight; }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  int layoutPriority() const override { return m_LayoutPriority; }
  void SetIgnoreLayout(bool v) {
    m_IgnoreLayout = v;
    SetDirty();
  }
  // A negative value withdraws this override, leaving the minimum to the object's other layout
  // elements. The same holds for the setters below, except the priority.
  void SetMinWidth(float v) {
    m_MinWidth = v;
    SetDirty();
  }
  void SetMinHeight(float v) {
    m_MinHeight = v;
    SetDirty();
  }
  // A preferred size below the object's minimum has no effect, as GetPreferredSize raises it to
  // the minimum.
  void SetPreferredWidth(float v) {
    m_PreferredWidth = v;
    SetDirty();
  }
  void SetPreferredHeight(float v) {
    m_PreferredHeight = v;
    SetDirty();
  }
  void SetFlexibleWidth(float v) {
    m_FlexibleWidth = v;
    SetDirty();
  }
  void SetFlexibleHeight(float v) {
    m_FlexibleHeight = v;
    SetDirty();
  }
  void SetLayoutPriority(int v) {
    m_LayoutPriority = v;
    SetDirty();
  }

 private:
  bool m_IgnoreLayout = false;
  // -1 stands for not set; zero is a real value and does override.
  float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1;
  float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
  // One above the ILayoutElement default of 0, so a preferred width of 120 set here beats 300
  // reported by a layout group on the same object.
  int m_LayoutPriority = 1;
};

}  // namespace engine
