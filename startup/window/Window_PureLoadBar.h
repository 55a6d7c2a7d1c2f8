#pragma once
// The start-up loading window: a progress bar with a description line, and a one-button message
// box. Lives on the scene object "FirstInitRoot", made from the resource "InitRoot".
#include <functional>
#include <memory>
#include <string>

#include "core/view/TextButton.h"
#include "core/view/UIViewBase.h"
#include "engine/loop/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"

class Window_PureLoadBar : public engine::MonoBehaviour {
 public:
  // The window's controls, each bound on the window's UIViewBase under its field's name.
  class ViewObj {
   public:
    explicit ViewObj(UIViewBase* view);
    engine::Ptr<engine::Scrollbar> ProgressScrollbar;
    engine::Ptr<engine::RawImage> BgImage;
    engine::Ptr<engine::Text> DescText;
    engine::Ptr<engine::Text> MessageContentText;
    engine::Ptr<TextButton> OkTBtn;
    engine::Ptr<engine::Transform> MessageRoot;
    engine::Ptr<TextButton> CancelTBtn;
  };

  std::string_view TypeName() const override { return "Window_PureLoadBar"; }
  void OnDestroy() override;

  static Window_PureLoadBar* GetOrCreate();
  void Init();
  void Fresh(float pct, const std::string& content);
  void ShowMessage_OnlyOk(const std::string& content, std::function<void()> del);
  void BtnEvt_Ok();
  void Fresh(float startValue, float endValue, float duration, const std::string& str,
             std::function<void()> overCallback);
  engine::Routine FreshCor(float startValue, float endValue, float duration, std::string str,
                           std::function<void()> overCallback);

  // For tests and tools: the bound controls (null before Init).
  const ViewObj* viewObj() const { return mViewObj.get(); }

 private:
  std::unique_ptr<ViewObj> mViewObj;
  std::function<void()> mOkDel;
  bool IsDestroy = false;
  engine::Coroutine mFreshCor;
};
