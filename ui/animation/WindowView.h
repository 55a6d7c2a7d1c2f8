#pragma once
// A view whose bound objects are served by name, plus the descriptor fields a window manager
// reads: depth, opening and closing animations, how it closes and how much screen it covers.
#include <string>
#include <string_view>
#include <vector>

#include "core/view/UIViewBase.h"
#include "ui/animation/UIAnimationBaseCtrl.h"
#include "ui/animation/WindowTypes.h"

class WindowView : public UIViewBase {
 public:
  std::string_view TypeName() const override { return "WindowView"; }
  void VisitFields(engine::FieldVisitor& v) override;

  DepthType Depth = DepthType::NormalWindow;
  std::string Explain;
  std::vector<engine::Ptr<UIAnimationBaseCtrl>> OpenAniList;
  std::vector<engine::Ptr<UIAnimationBaseCtrl>> CloseAniList;
  CloseWinType CloseEvent = CloseWinType::Disable;
  WinDisplayType DisplayType = WinDisplayType::UnfullSreen;
};
