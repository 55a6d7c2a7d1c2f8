// The driver object that steps the system each frame, and the instantiate operation.
#include <gtest/gtest.h>

#include "core/async/AsyncOperationSystemDriver.h"
#include "core/async/MAsyncInstantiateOperation.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialize/Prefab.h"
#include "tests/core/AsyncOperationTestSupport.h"

namespace {
using async_test::AsyncFixture;

// Counts root objects of the current world by exact name, which shows duplicates that
// GameObject::Find would not reveal.
int CountNamed(std::string_view name) {
  int n = 0;
  for (auto* root : engine::World::Current()->RootObjects())
    if (root->name() == name) ++n;
  return n;
}

using AsyncOperationDriverTest = AsyncFixture;

// The operation needs two updates, one before the scene load and one after it, so its finishing
// proves that the driver still steps in the new scene.
TEST_F(AsyncOperationDriverTest, InitMakesOneDriverThatStepsEachFrameAndSurvivesSceneLoads) {
  AsyncOperationSystemDriver::Init();
  // The second call must find the first driver and add nothing.
  AsyncOperationSystemDriver::Init();
  EXPECT_EQ(CountNamed("AsyncOperationSystemDriver"), 1);
  auto* driverObject = engine::GameObject::Find("AsyncOperationSystemDriver");
  ASSERT_NE(driverObject, nullptr);
  EXPECT_TRUE(driverObject->isPersistent());

  auto op = Start("a", 2);
  Frames(1);
  EXPECT_EQ(op->updates, 1);
  ASSERT_TRUE(engine::SceneLoader::LoadSceneFromJson({{"name", "Next"}, {"objects", nlohmann::json::array()}}, "Next"));
  Frames(1);
  EXPECT_TRUE(op->IsFinish());
  // The same pointer as before the load: the driver was kept, not made again.
  EXPECT_EQ(engine::GameObject::Find("AsyncOperationSystemDriver"), driverObject);

  AsyncOperationSystemDriver::SetOperationSystemMaxTimeSlice(7);
  EXPECT_EQ(AsyncOperationSystem::MaxTimeSlice(), 7);
}

// Covers two ways of losing the stepping: the system is torn down while its driver object lives
// on, or the driver object is destroyed. Init has to repair both.
TEST_F(AsyncOperationDriverTest, InitAfterDestroyAllOrADestroyedDriverStepsAgain) {
  AsyncOperationSystemDriver::Init();
  AsyncOperationSystem::DestroyAll();
  auto a = Start("a");
  Frames(1);
  EXPECT_EQ(a->updates, 0);  // no stopwatch: nothing is stepped
  // Restarts the system under the existing driver, hence still one object. The operation started
  // in between was kept and is stepped now.
  AsyncOperationSystemDriver::Init();
  EXPECT_EQ(CountNamed("AsyncOperationSystemDriver"), 1);
  Frames(1);
  EXPECT_TRUE(a->IsFinish());

  // Destroying the object must also clear Current(), or the next Init would take the dead driver
  // for a live one.
  engine::Object::DestroyImmediate(engine::GameObject::Find("AsyncOperationSystemDriver"));
  EXPECT_EQ(AsyncOperationSystemDriver::Current(), nullptr);
  AsyncOperationSystemDriver::Init();
  EXPECT_NE(AsyncOperationSystemDriver::Current(), nullptr);
  auto b = Start("b");
  Frames(1);
  EXPECT_TRUE(b->IsFinish());
}

// Gives each test a running driver, a template at (1, 2, 3) and a parent at (10, 0, 0). The two
// positions differ so that world and local placement of a copy give different results.
class InstantiateOperationTest : public AsyncFixture {
 protected:
  InstantiateOperationTest() {
    AsyncOperationSystemDriver::Init();
    templ_ = engine::GameObject::Create("Card");
    templ_->transform()->SetPosition({1, 2, 3});
    parent_ = engine::GameObject::Create("Parent");
    parent_->transform()->SetPosition({10, 0, 0});
  }
  // Starts a copy of the template. The explicit pose, (5, 5, 5) turned by 90 degrees about y, is
  // passed each time and matters only when setPosRot is true.
  std::shared_ptr<MAsyncInstantiateOperation> StartInstantiate(bool setPosRot, engine::Transform* parent, bool stays) {
    auto op = std::make_shared<MAsyncInstantiateOperation>(templ_, setPosRot, engine::Vector3{5, 5, 5},
                                                           engine::Quaternion::Euler({0, 90, 0}), parent, stays);
    AsyncOperationSystem::StartOperation(op);
    return op;
  }
  engine::GameObject* templ_;
  engine::GameObject* parent_;
};

// An explicit position counts as a world position, so a parent does not shift it. Otherwise stays
// decides: true keeps the template's world position (1, 2, 3), while false takes it as local to
// the parent, giving 10 + 1 = 11 for x. Without a parent the two are the same.
TEST_F(InstantiateOperationTest, FourPlacementsOfTheCopy) {
  struct Case {
    bool setPosRot;
    bool withParent;
    bool stays;
    engine::Vector3 world;
  };
  for (Case c :
       {Case{true, true, false, {5, 5, 5}}, Case{true, false, false, {5, 5, 5}}, Case{false, true, true, {1, 2, 3}},
        Case{false, true, false, {11, 2, 3}}, Case{false, false, false, {1, 2, 3}}}) {
    auto op = StartInstantiate(c.setPosRot, c.withParent ? parent_->transform() : nullptr, c.stays);
    // Starting makes no copy yet; that happens in the frame's step.
    EXPECT_EQ(op->Result.get(), nullptr);
    Frames(1);
    ASSERT_EQ(op->Status(), EAsyncOperationStatus::Succeed);
    engine::GameObject* made = op->Result.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Card(Clone)");
    EXPECT_EQ(made->transform()->parent(), c.withParent ? parent_->transform() : nullptr);
    engine::Vector3 p = made->transform()->position();
    EXPECT_NEAR(p.x, c.world.x, 1e-4);
    EXPECT_NEAR(p.y, c.world.y, 1e-4);
    EXPECT_NEAR(p.z, c.world.z, 1e-4);
  }
}

// One operation is cancelled and the other loses its template, both before their first step.
// Neither may create an object, and each ends as failed with its own error text.
TEST_F(InstantiateOperationTest, CancelledOrDestroyedTemplateNeverInstantiates) {
  auto cancelled = StartInstantiate(false, nullptr, false);
  cancelled->Cancel();
  EXPECT_EQ(cancelled->Error(), "User cancelled !");
  cancelled->Cancel();  // done: nothing changes

  auto orphan = StartInstantiate(false, nullptr, false);
  engine::Object::DestroyImmediate(templ_);
  // Counted after the template is destroyed, so that an equal count after the frame means nothing
  // was created.
  std::size_t objects = engine::World::Current()->objectCount();
  Frames(1);
  EXPECT_EQ(engine::World::Current()->objectCount(), objects);
  for (auto& op : {cancelled, orphan}) {
    EXPECT_EQ(op->Status(), EAsyncOperationStatus::Failed);
    EXPECT_TRUE(op->IsFinish());
    EXPECT_EQ(op->Result.get(), nullptr);
  }
  EXPECT_EQ(orphan->Error(), "prefab is null.");
}

// The template passed here is a Transform, a component and not a game object, so the operation
// fails when it is stepped.
TEST_F(InstantiateOperationTest, NonSceneObjectTemplateFails) {
  auto op = std::make_shared<MAsyncInstantiateOperation>(templ_->transform(), false, engine::Vector3{},
                                                         engine::Quaternion{}, nullptr, false);
  AsyncOperationSystem::StartOperation(op);
  Frames(1);
  EXPECT_EQ(op->Status(), EAsyncOperationStatus::Failed);
  EXPECT_EQ(op->Error(), "prefab is not a scene object.");
}

// A prefab document works as a template too. With stays set to true, its position (0, 1, 0) is a
// world position: x remains 0 although the parent stands at 10.
TEST_F(InstantiateOperationTest, PrefabDocumentTemplate) {
  auto prefab = std::make_shared<engine::Prefab>(
      "Inline", nlohmann::json{{"name", "Coin"}, {"transform", {{"position", {0, 1, 0}}}}});
  auto op = std::make_shared<MAsyncInstantiateOperation>(prefab, false, engine::Vector3{}, engine::Quaternion{},
                                                         parent_->transform(), true);
  AsyncOperationSystem::StartOperation(op);
  Frames(1);
  ASSERT_EQ(op->Status(), EAsyncOperationStatus::Succeed);
  EXPECT_EQ(op->Result->transform()->parent(), parent_->transform());
  EXPECT_NEAR(op->Result->transform()->position().y, 1.0f, 1e-5);
  EXPECT_NEAR(op->Result->transform()->position().x, 0.0f, 1e-5);
}

// Checks a live template and a prefab document alike. Under a parent scaled (2, 4, 0.5), a world
// scale of 3 needs the local scale (1.5, 0.75, 6).
TEST_F(InstantiateOperationTest, WorldPositionStaysKeepsWorldScaleToo) {
  templ_->transform()->SetLocalScale({3, 3, 3});
  parent_->transform()->SetLocalScale({2, 4, 0.5f});
  auto live = StartInstantiate(false, parent_->transform(), true);
  auto document = std::make_shared<MAsyncInstantiateOperation>(
      std::make_shared<engine::Prefab>("Inline",
                                       nlohmann::json{{"name", "Coin"}, {"transform", {{"scale", {3, 3, 3}}}}}),
      false, engine::Vector3{}, engine::Quaternion{}, parent_->transform(), true);
  AsyncOperationSystem::StartOperation(document);
  Frames(1);
  for (const auto& op : {live, document}) {
    ASSERT_EQ(op->Status(), EAsyncOperationStatus::Succeed);
    const engine::Vector3 s = op->Result->transform()->lossyScale();
    EXPECT_NEAR(s.x, 3.0f, 1e-5);
    EXPECT_NEAR(s.y, 3.0f, 1e-5);
    EXPECT_NEAR(s.z, 3.0f, 1e-5);
  }
  // The parent's y scale of 4 must not stretch the position either: world y 2 means local y 0.5.
  EXPECT_NEAR(live->Result->transform()->position().y, 2.0f, 1e-4);
}

}  // namespace
