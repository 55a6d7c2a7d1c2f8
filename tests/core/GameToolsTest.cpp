// Placing copies of a template under a parent.
#include <gtest/gtest.h>

#include "core/util/GameTools.h"
#include "engine/scene/Transform.h"
#include "support/PlayerFixture.h"

namespace {
using GameToolsTest = testing_support::PlayerFixture;

// The template starts switched off and on another layer than the parent, so the active state and
// layer 5 on the copy can only come from AddChild.
TEST_F(GameToolsTest, CopyTakesTheParentsLayerOnItsRootAndIsActive) {
  auto* parent = engine::GameObject::Create("Content");
  parent->SetLayer(5);
  // The offset separates the two ways of parenting: keeping the world position would give a local
  // x of 1 - 100 = -99 instead of 1.
  parent->transform()->SetPosition({100, 0, 0});
  auto* templ = engine::GameObject::Create("Cell");
  templ->SetLayer(0);
  templ->transform()->SetLocalPosition({1, 2, 0});
  auto* child = engine::GameObject::Create("Icon");
  // A third layer number shows that only the copy's root takes the parent's layer; the child keeps
  // 2.
  child->SetLayer(2);
  child->transform()->SetParent(templ->transform(), false);
  templ->SetActive(false);

  engine::GameObject* copy = GameTools::AddChild(parent->transform(), templ);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, templ);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 2);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(templ->activeSelf());
  engine::Vector3 local = copy->transform()->localPosition();
  EXPECT_FLOAT_EQ(local.x, 1);  // local placement kept, not the world one
  EXPECT_FLOAT_EQ(local.y, 2);
}

// With no parent there is no layer to take over, so the copy keeps the template's 3, but it is
// still switched on.
TEST_F(GameToolsTest, WithoutParentTheCopyIsActiveAtTheRoot) {
  auto* templ = engine::GameObject::Create("Loose");
  templ->SetLayer(3);
  templ->SetActive(false);
  engine::GameObject* copy = GameTools::AddChild(nullptr, templ);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_TRUE(copy->activeSelf());
}

// The failure is reported through the log and a null result, and the parent gains no child.
TEST_F(GameToolsTest, AbsentTemplateFailsWithTheInstantiateError) {
  auto* parent = engine::GameObject::Create("Content");
  EXPECT_EQ(GameTools::AddChild(parent->transform(), nullptr), nullptr);
  EXPECT_TRUE(log_.Contains("The Object you want to instantiate is null."));
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace
