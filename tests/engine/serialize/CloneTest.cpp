// Cloning live objects: every field kind survives the write/read round trip, references inside
// the copied hierarchy point at the copies, references outside stay, nothing is shared by accident.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SerializeTestTypes.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

using namespace engine;
using namespace serialize_test;

namespace {

// Fills live objects with values, copies them with Instantiate and reads the copies back. Peer and
// AllKinds supply the fields, and a journal shared with those types shows when a copy woke and
// what it saw then. Since the journal lives outside the fixture, it is emptied at construction,
// and again inside a test before the copy whose callbacks matter. The failing case compares object
// counts taken before and after.
class CloneTest : public testing_support::PlayerFixture {
 protected:
  CloneTest() { journal.clear(); }
};

TEST_F(CloneTest, EveryFieldKindRoundTrips) {
  // A separate root, so a reference to its Peer leaves the hierarchy that gets copied.
  GameObject* outside = GameObject::Create("Outside");
  Peer* outsidePeer = outside->AddComponent<Peer>();
  GameObject* root = GameObject::Create("Root");
  root->SetLayer(5);
  root->SetTag("Player");
  root->transform()->SetLocalPosition({1, 2, 3});
  root->transform()->SetLocalEulerAngles({0, 90, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform(), false);
  Peer* childPeer = child->AddComponent<Peer>();
  childPeer->value = 11;
  childPeer->other = outsidePeer;
  auto* a = root->AddComponent<AllKinds>();
  a->flag = true;
  // The integer fields sit at the ends of their ranges. The largest 64-bit unsigned value,
  // 18446744073709551615, would be rounded if it passed through a double.
  a->i32 = std::numeric_limits<std::int32_t>::min();
  a->i64 = std::numeric_limits<std::int64_t>::min();
  a->u32 = std::numeric_limits<std::uint32_t>::max();
  a->u64 = std::numeric_limits<std::uint64_t>::max();
  // Neither 0.1f nor 1.0 / 3.0 is a short decimal, and both are compared exactly below, so the
  // round trip may not drop digits.
  a->f = 0.1f;
  // JSON numbers cannot express NaN or infinity, so these values need a form of their own wherever
  // they are written as JSON.
  a->nan = std::numeric_limits<float>::quiet_NaN();
  a->inf = -std::numeric_limits<float>::infinity();
  a->d = 1.0 / 3.0;
  // Non-ASCII text, quotes and a line break exercise encoding and escaping.
  a->text = "文本 \"quoted\"\n";
  a->v2 = {1.5f, -2};
  a->v3 = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  a->v4 = {1, 2, 3, 4};
  a->color = {1, 0.5f, 0.25f, 0};
  a->rect = {1, 2, 30, 40};
  a->mode = Mode::Fast;
  a->object = child;
  a->peer = childPeer;
  a->transformRef = child->transform();
  a->asset = std::make_shared<TestAsset>(TestAsset{""});  // not from a path: must be shared
  a->ints = {3, 1, 2};
  a->bools = {true, false, true};
  a->inners = {{1, {"a"}}, {2, {"b", "c"}}};
  a->inner = {9, {"x"}};
  a->byName = {{"one", 1}, {"two", 2}};
  // A negative key checks that integer keys keep their sign, which matters because JSON object
  // keys are strings.
  a->byNumber = {{-4, "minus four"}, {10, "ten"}};
  a->first = std::make_shared<Node>(Node{"n1", nullptr});
  a->first->next = std::make_shared<Node>(Node{"n2", a->first});  // a cycle
  // The graph is n1 -> n2 -> n1, with second pointing at n2, so n2 can be reached by two routes.
  a->second = a->first->next;                                     // and a shared node

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr) << log_.Dump();
  EXPECT_EQ(copy->name(), "Root(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_NEAR(copy->transform()->localPosition().y, 2, 1e-5);
  EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(copy->transform()->localScale().z, 2, 1e-5);
  auto* b = copy->GetComponent<AllKinds>();
  ASSERT_NE(b, nullptr);
  // Guards the comparisons below, which would pass trivially if the copy handed back the original
  // component.
  ASSERT_NE(b, a);
  EXPECT_TRUE(b->flag);
  EXPECT_EQ(b->i32, a->i32);
  EXPECT_EQ(b->i64, a->i64);
  EXPECT_EQ(b->u32, a->u32);
  EXPECT_EQ(b->u64, a->u64);
  EXPECT_EQ(b->f, a->f);
  // NaN is unequal to itself, so EXPECT_EQ cannot be used here.
  EXPECT_TRUE(std::isnan(b->nan));
  EXPECT_EQ(b->inf, a->inf);
  EXPECT_EQ(b->d, a->d);
  EXPECT_EQ(b->text, a->text);
  EXPECT_EQ(b->v2.x, 1.5f);
  EXPECT_TRUE(std::isnan(b->v3.x));
  EXPECT_EQ(b->v4.w, 4);
  // An alpha of 0 has to be carried explicitly, since a colour given as three numbers reads back
  // with alpha 1.
  EXPECT_EQ(b->color.a, 0);
  EXPECT_EQ(b->color.g, 0.5f);
  EXPECT_EQ(b->rect.height, 40);
  EXPECT_EQ(b->mode, Mode::Fast);
  EXPECT_EQ(b->ints, a->ints);
  EXPECT_EQ(b->bools, a->bools);
  ASSERT_EQ(b->inners.size(), 2u);
  EXPECT_EQ(b->inners[1].names, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(b->inner.count, 9);
  EXPECT_EQ(b->byName, a->byName);
  EXPECT_EQ(b->byNumber, a->byNumber);

  // References inside the hierarchy are remapped to the copies.
  GameObject* copiedChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(b->object.get(), copiedChild);
  EXPECT_EQ(b->peer.get(), copiedChild->GetComponent<Peer>());
  EXPECT_EQ(b->transformRef.get(), copiedChild->transform());
  // ... references outside stay, and the copied child's fields were copied too.
  EXPECT_EQ(copiedChild->GetComponent<Peer>()->other.get(), outsidePeer);
  EXPECT_EQ(copiedChild->GetComponent<Peer>()->value, 11);
  // Assets are shared, owned graphs are copied with their shape.
  EXPECT_EQ(b->asset, a->asset);
  // Both pointers are followed below, so a null one has to stop the test here.
  ASSERT_TRUE(b->first && b->second);
  EXPECT_NE(b->first, a->first);
  // Compares addresses, not labels: n2 must be copied once and found by both routes, not
  // duplicated for each.
  EXPECT_EQ(b->first->next, b->second);
  EXPECT_EQ(b->second->next, b->first);
  EXPECT_EQ(b->second->label, "n2");
  // Break the cycles so that the test does not leak.
  a->first->next.reset();
  b->first->next.reset();
}

TEST_F(CloneTest, ACloneOwnsItsListsAndWakesAfterItsFieldsAreSet) {
  GameObject* root = GameObject::Create("Orig");
  auto* peer = root->AddComponent<Peer>();
  peer->value = 4;
  peer->other = peer;  // a reference to itself becomes a reference to the copy itself
  // Drops what the original wrote while it was built, leaving only the copy's callbacks.
  journal.clear();
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Peer>();
  EXPECT_EQ(copied->other.get(), copied);
  // Awake prints its own value and that of the peer it refers to. Both are 4 because the copy
  // refers to itself, which shows that the name, the fields and the references were all set before
  // Awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"Orig(Clone):Awake(4,4)", "Orig(Clone):OnEnable"}));
}

TEST_F(CloneTest, RectTransformAndPlacementAreKept) {
  GameObject* parent = GameObject::CreateWithRect("Panel");
  parent->rectTransform()->SetSizeDelta({400, 300});
  GameObject* item = GameObject::CreateWithRect("Item");
  item->transform()->SetParent(parent->transform(), false);
  RectTransform* rt = item->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({-10, 50});
  rt->SetAnchoredPosition3D({5, 6, 7});
  // The parent stays active, so the copy can only be inactive by carrying over this flag.
  item->SetActive(false);

  GameObject* copy = Instantiate(item, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_FALSE(copy->activeSelf());
  RectTransform* c = copy->rectTransform();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->anchorMax().x, 1);
  EXPECT_EQ(c->pivot().y, 1);
  EXPECT_EQ(c->sizeDelta().x, -10);
  EXPECT_EQ(c->anchoredPosition3D().z, 7);
  EXPECT_EQ(c->anchoredPosition().y, 6);

  // Without a parent the copy of a child keeps its world placement.
  parent->transform()->SetLocalPosition({100, 0, 0});
  // The parent was moved by 100 first so that local and world placement differ; a copy that kept
  // only its local position would land elsewhere.
  GameObject* loose = Instantiate(item);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_NEAR(loose->transform()->position().x, item->transform()->position().x, 1e-3);
}

// Never registered by name. AddComponent works from the C++ type and accepts it, but rebuilding
// the component from its written type name has nothing to look up.
class Unregistered : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Unregistered"; }
};

TEST_F(CloneTest, AnUnregisteredComponentTypeFailsTheWholeCopy) {
  GameObject* root = GameObject::Create("Has");
  root->AddComponent<Peer>();
  root->AddComponent<Unregistered>();
  // Counted after the original is complete, so any leftover object of the failed copy shows as a
  // difference.
  std::size_t before = player().world().objectCount();
  journal.clear();
  EXPECT_EQ(Instantiate(root), nullptr);
  EXPECT_TRUE(log_.Contains("unknown component type 'Unregistered'")) << log_.Dump();
  EXPECT_EQ(player().world().objectCount(), before);
  // The Peer was added before the unknown type, yet no copy of it may have woken.
  EXPECT_TRUE(journal.empty());
  // The cast gives the null pointer a type, so that the GameObject overload is chosen.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

}  // namespace
