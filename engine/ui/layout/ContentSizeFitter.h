/*
 * Declares a component that is both told to lay out (ILayoutSelfController) and a source of
 * rebuild requests through SetDirty. The two axes are fitted independently, so one may follow the
 * content while the other stays as set.
 */
#pragma once
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/layout/ILayoutSelfController.h"

namespace engine {

// Unconstrained leaves the axis untouched; PreferredSize never gives less than MinSize would.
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

}  // namespace engine
