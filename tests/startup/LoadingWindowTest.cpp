// The start-up loading window: made once from its template, progress set at once or animated
// in scaled time, a one-button message box, and clean shutdown mid-animation.
#include <array>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/Resources.h"
#include "engine/loop/Time.h"
#include "engine/scene/World.h"
#include "engine/serialize/DocumentWriter.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/events/EventSystem.h"
#include "startup/window/InitRootTemplate.h"
#include "startup/window/Window_PureLoadBar.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class LoadingWindowTest : public testing_support::UIFixture {
 protected:
  // A running player: the first frame of a player has no elapsed time.
  LoadingWindowTest() : UIFixture(270, 600) { Frames(1); }
  static float Bar(Window_PureLoadBar* w) { return w->viewObj()->ProgressScrollbar->size(); }
  static std::string Desc(Window_PureLoadBar* w) { return w->viewObj()->DescText->text(); }
  static bool BoxShown(Window_PureLoadBar* w) { return w->viewObj()->MessageRoot->gameObject()->activeInHierarchy(); }
  static int CountNamed(const char* name) {
    int n = 0;
    for (GameObject* go : World::Current()->RootObjects()) n += go->name() == name;
    return n;
  }
};

}  // namespace

TEST_F(LoadingWindowTest, GetOrCreateMakesOneWindowFromTheTemplate) {
  Window_PureLoadBar* w = Window_PureLoadBar::GetOrCreate();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gameObject()->name(), "FirstInitRoot");
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
  const auto* v = w->viewObj();
  EXPECT_TRUE(v->ProgressScrollbar && v->BgImage && v->DescText && v->MessageContentText && v->OkTBtn &&
              v->MessageRoot && v->CancelTBtn);
  // After Init: the box and the Cancel button are hidden, OK sits in the middle at its own height.
  EXPECT_FALSE(BoxShown(w));
  EXPECT_FALSE(v->CancelTBtn->gameObject()->activeSelf());
  EXPECT_EQ(v->OkTBtn->transform()->localPosition().x, 0);
  EXPECT_EQ(v->OkTBtn->transform()->localPosition().y, -170);
  EXPECT_EQ(v->OkTBtn->onClick.listenerCount(), 1);

  w->ShowMessage_OnlyOk("x", nullptr);
  EXPECT_EQ(Window_PureLoadBar::GetOrCreate(), w);  // found by name, no second Init
  EXPECT_TRUE(BoxShown(w));
  EXPECT_EQ(CountNamed("FirstInitRoot"), 1);
  EXPECT_EQ(CountNamed("InitRoot(Clone)"), 0);
}

TEST_F(LoadingWindowTest, PrefabResourceMatchesTheLayoutBuiltInCode) {
  auto prefab = Resources::LoadPrefab(InitRootTemplate::kResourcePath);
  ASSERT_TRUE(prefab);
  GameObject* fromFile = Instantiate(*prefab, nullptr);
  ASSERT_NE(fromFile, nullptr) << log_.Dump();
  GameObject* fromCode = InitRootTemplate::Build();
  fromFile->SetName(fromCode->name());
  Frames(1);  // both canvases placed on the same screen
  LiveTable liveA, liveB;
  auto a = DocumentWriter(liveA).Write(fromFile);
  auto b = DocumentWriter(liveB).Write(fromCode);
  EXPECT_EQ(a, b);
  EXPECT_EQ(fromFile->GetComponent<Window_PureLoadBar>(), nullptr);  // the template has no window
}

TEST_F(LoadingWindowTest, FreshAndMessageBox) {
  auto* w = Window_PureLoadBar::GetOrCreate();
  auto* es = MakeEventSystem();
  w->Fresh(0.4f, "正在加载");
  EXPECT_FLOAT_EQ(Bar(w), 0.4f);
  EXPECT_EQ(Desc(w), "正在加载");

  int runs = 0;
  w->ShowMessage_OnlyOk("网络错误", [&] { ++runs; });
  EXPECT_TRUE(BoxShown(w));
  EXPECT_EQ(w->viewObj()->MessageContentText->text(), "网络错误");
  EXPECT_FLOAT_EQ(Bar(w), 0.4f);  // the bar is left alone
  Frames(1);
  // Press OK where it is drawn on screen.
  std::array<Vector3, 4> corners;
  w->viewObj()->OkTBtn->GetComponent<RectTransform>()->GetWorldCorners(corners);
  Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  es->InjectClick(centre);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(BoxShown(w));
  w->BtnEvt_Ok();  // pressing again: the action was taken
  EXPECT_EQ(runs, 1);

  // A second message replaces the first one's action; an action that shows a new message keeps it.
  int second = 0, third = 0;
  w->ShowMessage_OnlyOk("a", [&] { ++runs; });
  w->ShowMessage_OnlyOk("b", [&] {
    ++second;
    w->ShowMessage_OnlyOk("c", [&] { ++third; });
  });
  w->BtnEvt_Ok();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(BoxShown(w));
  EXPECT_EQ(w->viewObj()->MessageContentText->text(), "c");
  w->BtnEvt_Ok();
  EXPECT_EQ(third, 1);
}

TEST_F(LoadingWindowTest, AnimatedFreshRunsInScaledTimeThenCallsBackOnce) {
  auto* w = Window_PureLoadBar::GetOrCreate();
  int done = 0;
  w->Fresh(0.2f, 0.8f, 1, "下载中", [&] { ++done; });
  EXPECT_FLOAT_EQ(Bar(w), 0.2f);
  EXPECT_EQ(Desc(w), "下载中");
  Frames(1);
  EXPECT_NEAR(Bar(w), 0.2f + 0.6f / 60, 1e-4f);
  Frames(58);
  EXPECT_LT(Bar(w), 0.8f);
  EXPECT_EQ(done, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(Bar(w), 0.8f);
  EXPECT_EQ(done, 1);
  Frames(30);
  EXPECT_EQ(done, 1);

  // Paused game time: it never finishes.
  Time::SetTimeScale(0);
  w->Fresh(0, 1, 0.5f, "", [&] { ++done; });
  Frames(120);
  EXPECT_EQ(Bar(w), 0);
  EXPECT_EQ(done, 1);
  Time::SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(done, 2);
}

TEST_F(LoadingWindowTest, ZeroDurationTakesATenthOfASecondAndANewAnimationCancelsTheOld) {
  auto* w = Window_PureLoadBar::GetOrCreate();
  int first = 0, second = 0;
  w->Fresh(0, 1, 0, "", [&] { ++first; });
  Frames(5);
  EXPECT_EQ(first, 0);
  Frames(2);
  EXPECT_EQ(first, 1);

  w->Fresh(0, 0.5f, 1, "", [&] { ++first; });
  Frames(10);
  w->Fresh(0.5f, 1, 0.2f, "", [&] { ++second; });
  EXPECT_FLOAT_EQ(Bar(w), 0.5f);
  Seconds(2);
  EXPECT_EQ(first, 1);  // the replaced animation's callback never runs
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(Bar(w), 1);
}

TEST_F(LoadingWindowTest, DestroyedMidAnimationStopsCleanly) {
  auto* w = Window_PureLoadBar::GetOrCreate();
  Ptr<Window_PureLoadBar> alive(w);
  int done = 0;
  w->Fresh(0, 1, 1, "", [&] { ++done; });
  Frames(10);
  Object::Destroy(w->gameObject());
  Frames(120);
  EXPECT_FALSE(alive);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(log_.CountOfType(LogType::Error) + log_.CountOfType(LogType::Exception), 0) << log_.Dump();
  // A later GetOrCreate makes a fresh window.
  auto* again = Window_PureLoadBar::GetOrCreate();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(BoxShown(again));
}

TEST_F(LoadingWindowTest, RenderedBarShowsTheProgress) {
  auto* w = Window_PureLoadBar::GetOrCreate();
  w->Fresh(0.5f, "");
  Frames(1);
  // The bar: 840 x 36 reference units, centred, 300 up from the bottom, at the canvas's scale.
  auto* bar = w->viewObj()->ProgressScrollbar->GetComponent<RectTransform>();
  std::array<Vector3, 4> c;
  bar->GetWorldCorners(c);
  int y = static_cast<int>((c[0].y + c[1].y) / 2);
  int x0 = static_cast<int>(c[0].x), x1 = static_cast<int>(c[2].x);
  Color32 handle = Pixel(x0 + (x1 - x0) / 4, y), track = Pixel(x0 + (x1 - x0) * 3 / 4, y);
  EXPECT_NE(handle, track);
  EXPECT_GT(handle.b, 200);  // the handle colour (0.30, 0.75, 1)
  EXPECT_LT(track.b, 100);
}

TEST_F(LoadingWindowTest, MissingBindingsAreLoggedAndNothingCrashes) {
  auto* root = GameObject::CreateWithRect("FirstInitRoot");
  auto* view = root->AddComponent<UIViewBase>();
  view->ObjList = {{"DescText", GameObject::CreateWithRect("NotAText")}};
  Window_PureLoadBar* w = Window_PureLoadBar::GetOrCreate();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log_.Contains("没有绑定此物体:[ProgressScrollbar]"));
  EXPECT_TRUE(log_.Contains("没有绑定此物体:[OkTBtn]"));
  w->Fresh(0.5f, "x");
  w->ShowMessage_OnlyOk("y", [] {});
  w->BtnEvt_Ok();
  w->Fresh(0, 1, 0.1f, "z", nullptr);
  Frames(10);
  EXPECT_EQ(w->viewObj()->DescText.get(), nullptr);  // bound object without a text: null, silently
}

TEST_F(LoadingWindowTest, BrokenTemplateFallsBackToTheBuiltInLayout) {
  testing_support::TempDir package;
  std::filesystem::create_directories(package.path() / "Resources");
  std::ofstream(package.path() / "Resources" / "InitRoot.prefab.json")
      << R"({"name": "InitRoot", "components": [{"type": "NoSuchThing"}]})";
  std::filesystem::copy_file(std::filesystem::path(GAMECORE_SOURCE_DIR) / "samples" / "package" / "app.json",
                             package.path() / "app.json");
  UsePackage(package.path());
  Window_PureLoadBar* w = Window_PureLoadBar::GetOrCreate();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log_.Contains("InitRoot: cannot instantiate the resource 'InitRoot'")) << log_.Dump();
  w->Fresh(0.3f, "ok");
  EXPECT_FLOAT_EQ(Bar(w), 0.3f);
}
