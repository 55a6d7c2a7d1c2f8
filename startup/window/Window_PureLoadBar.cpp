/*
 * Runs the loading window: GetOrCreate finds or makes the scene object, and Init binds its
 * controls and wires the OK button. Progress is then set at once or animated by a coroutine, and a
 * message box holds one pending action until OK is pressed. Each control is checked for null
 * before use, so a layout that lacks one loses only that part of the display.
 */
#include "startup/window/Window_PureLoadBar.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "startup/window/InitRootTemplate.h"

ENGINE_REGISTER_COMPONENT(Window_PureLoadBar);

// Without a view the pointers stay null, which the window's methods check for.
Window_PureLoadBar::ViewObj::ViewObj(UIViewBase* view) {
  if (!view) return;
  ProgressScrollbar = view->GetCommon<engine::Scrollbar>("ProgressScrollbar");
  BgImage = view->GetCommon<engine::RawImage>("BgImage");
  DescText = view->GetCommon<engine::Text>("DescText");
  MessageContentText = view->GetCommon<engine::Text>("MessageContentText");
  OkTBtn = view->GetCommon<TextButton>("OkTBtn");
  MessageRoot = view->GetCommon<engine::Transform>("MessageRoot");
  CancelTBtn = view->GetCommon<TextButton>("CancelTBtn");
}

Window_PureLoadBar* Window_PureLoadBar::GetOrCreate() {
  if (engine::GameObject* found = engine::GameObject::Find("FirstInitRoot")) {
    if (auto* window = found->GetComponent<Window_PureLoadBar>()) return window;
    // An object of that name without the window (made by hand): give it one rather than null.
    auto* window = found->AddComponent<Window_PureLoadBar>();
    window->Init();
    return window;
  }
  engine::GameObject* root = InitRootTemplate::Instantiate();
  if (!root) return nullptr;
  // The new name is what lets the next call find this window instead of making a second one.
  root->SetName("FirstInitRoot");
  auto* window = root->AddComponent<Window_PureLoadBar>();
  window->Init();
  return window;
}

void Window_PureLoadBar::Init() {
  // Bound once; a repeated Init keeps the existing bindings.
  if (!mViewObj) mViewObj = std::make_unique<ViewObj>(GetComponent<UIViewBase>());
  if (engine::Transform* box = mViewObj->MessageRoot.get()) box->gameObject()->SetActive(false);
  if (TextButton* cancel = mViewObj->CancelTBtn.get()) cancel->gameObject()->SetActive(false);
  if (TextButton* ok = mViewObj->OkTBtn.get()) {
    // With Cancel hidden, OK moves from its place beside it to the middle (x 160 becomes 0 in the
    // built-in layout) and keeps its height.
    engine::Vector3 p = ok->transform()->localPosition();
    ok->transform()->SetLocalPosition({0, p.y, 0});
    // Keeps a repeated Init from running BtnEvt_Ok twice for one click.
    ok->onClick.RemoveAllListeners();
    // The listener holds an engine pointer and tests it, so a click after the window is gone does
    // nothing.
    ok->onClick.AddListener([self = engine::Ptr<Window_PureLoadBar>(this)] {
      if (self) self->BtnEvt_Ok();
    });
  }
}

void Window_PureLoadBar::Fresh(float pct, const std::string& content) {
  if (!mViewObj) return;
  if (engine::Scrollbar* bar = mViewObj->ProgressScrollbar.get()) bar->SetSize(pct);
  if (engine::Text* desc = mViewObj->DescText.get()) desc->SetText(content);
}

void Window_PureLoadBar::ShowMessage_OnlyOk(const std::string& content, std::function<void()> del) {
  // Replaces an action still waiting from an earlier message; that one is not run.
  mOkDel = std::move(del);
  if (!mViewObj) return;
  if (engine::Transform* box = mViewObj->MessageRoot.get()) box->gameObject()->SetActive(true);
  if (engine::Text* text = mViewObj->MessageContentText.get()) text->SetText(content);
}

void Window_PureLoadBar::BtnEvt_Ok() {
  if (mViewObj)
    if (engine::Transform* box = mViewObj->MessageRoot.get()) box->gameObject()->SetActive(false);
  // Cleared before it runs, so that an action showing a new message keeps the new action.
  auto del = std::move(mOkDel);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  mOkDel = nullptr;
  if (del) del();
}

void Window_PureLoadBar::Fresh(float startValue, float endValue, float duration, const std::string& str,
                               std::function<void()> overCallback) {
  if (IsDestroy) return;
  Fresh(startValue, str);
  // Only one timed fill runs at a time. The one replaced here stops where it is, and its
  // overCallback is not called.
  if (mFreshCor.isValid()) StopCoroutine(mFreshCor);
  // Keeps the division by duration in FreshCor away from zero and gives it at least one frame.
  float d = duration <= 0 ? 0.1f : duration;
  mFreshCor = StartCoroutine(FreshCor(startValue, endValue, d, str, std::move(overCallback)));
}

// Takes str and overCallback by value because the coroutine outlives the call that started it.
engine::Routine Window_PureLoadBar::FreshCor(float startValue, float endValue, float duration, std::string str,
                                             std::function<void()> overCallback) {
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    // From 0.2 to 0.6 over 2 s, t = 0.5 shows 0.2 + 0.25 * 0.4 = 0.3. The last pass has t at or
    // past duration, so the clamp ends the fill at endValue.
    Fresh(startValue + engine::Mathf::Clamp01(t / duration) * (endValue - startValue), str);
  }
  if (overCallback) overCallback();
}

void Window_PureLoadBar::OnDestroy() {
  // Set before the coroutines stop, so that a later timed Fresh returns without starting a new
  // one.
  IsDestroy = true;
  StopAllCoroutines();
}
