#pragma once
// Automatic layout: elements report min, preferred and flexible sizes; controllers set sizes and
// positions. A rebuild first gathers sizes bottom-up (children before parents), then lays out
// top-down, horizontally then vertically. Rebuilds are queued and run before rendering.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Controls its children (and makes its parent chain part of one layout).
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle; runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  // axis 0 horizontal, 1 vertical. The highest-priority elements of the object decide; among
  // those the largest value counts; negative values mean "not set".
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                 float defaultValue);
};

class LayoutRebuilder {
 public:
  // Queues the layout that `rect` belongs to for the next canvas update.
  static void MarkLayoutForRebuild(RectTransform* rect);
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  static void Rebuild(RectTransform* layoutRoot);
};

class LayoutElement : public MonoBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  std::string_view TypeName() const override { return "LayoutElement"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetDirty();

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
  void SetMinWidth(float v) {
    m_MinWidth = v;
    SetDirty();
  }
  void SetMinHeight(float v) {
    m_MinHeight = v;
    SetDirty();
  }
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
  float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1;
  float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
  int m_LayoutPriority = 1;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle to its layout's minimum or preferred size.
class ContentSizeFitter : public MonoBehaviour, public ILayoutSelfController {
 public:
  std::string_view TypeName() const override { return "ContentSizeFitter"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void SetLayoutHorizontal() override { HandleSelfFitting(0); }
  void SetLayoutVertical() override { HandleSelfFitting(1); }
  void SetDirty();

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  void HandleSelfFitting(int axis);
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& v);
};

// Lays children out in a row or a column; also a layout element whose sizes are its children's.
class HorizontalOrVerticalLayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }
  void SetDirty();

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  float spacing = 0;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool childControlWidth = true, childControlHeight = true;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Weak: layout callbacks between the passes may destroy children listed in an earlier one.
  std::vector<Ptr<RectTransform>> rectChildren_;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
