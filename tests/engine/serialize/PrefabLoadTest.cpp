// Prefab documents: references by path and id, the lifecycle after a load, and malformed
// documents that must leave nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SerializeTestTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

using namespace engine;
using namespace serialize_test;
using nlohmann::json;
using V = std::vector<std::string>;

namespace {

// Builds object trees from JSON documents and checks the result, or what is left after a failure.
// Load wraps a document in a Prefab and instantiates it, optionally under a parent. Peer
// components write their callbacks to a shared journal, emptied at construction, which shows when
// objects wake and which values they see. Failing documents are judged by a null result, a logged
// message and unchanged counts in the world.
class PrefabLoadTest : public testing_support::PlayerFixture {
 protected:
  PrefabLoadTest() { journal.clear(); }
  GameObject* Load(const json& doc, Transform* parent = nullptr) { return Instantiate(Prefab("test", doc), parent); }
};

// References point both ways: the root names A/B before that child appears in the text, and A
// refers back to the root by id, so they can only be resolved once the whole tree exists. An empty
// path means the root itself. The node in "first" refers to itself, so whoever loads this document
// must reset that link to free it.
json Doc() {
  return json::parse(R"({
    "name": "Root", "active": true, "layer": 3, "tag": "Enemy",
    "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [1, 1, 2]},
    "components": [
      {"type": "Peer", "id": "rootPeer", "enabled": true,
       "fields": {"value": 1, "other": {"path": "A/B", "component": "Peer"}}},
      {"type": "AllKinds", "fields": {
        "object": {"path": "A"}, "peer": {"id": "bPeer"}, "transformRef": {"path": "", "component": "Transform"},
        "asset": "sprites/x", "nan": "NaN", "mode": 3, "color": [1, 0, 0],
        "first": {"$id": 1, "fields": {"label": "a", "next": {"$ref": 1}}}}}
    ],
    "children": [
      {"name": "A", "components": [{"type": "Peer", "fields": {"value": 2, "other": {"id": "rootPeer"}}}],
       "children": [{"name": "B", "components": [{"type": "Peer", "id": "bPeer", "fields": {"value": 3}}]}]},
      {"name": "Off", "active": false, "components": [{"type": "Peer", "fields": {"value": 4}}]},
      {"name": "Disabled", "components": [{"type": "Peer", "enabled": false, "fields": {"value": 5}}]}
    ]})");
}

TEST_F(PrefabLoadTest, ReferencesResolveAndCallbacksRunAfterEverythingIsSet) {
  GameObject* root = Load(Doc());
  ASSERT_NE(root, nullptr) << log_.Dump();
  EXPECT_EQ(root->name(), "Root(Clone)");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(root->tag(), "Enemy");
  EXPECT_NEAR(root->transform()->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(root->transform()->localScale().z, 2);

  GameObject* a = root->transform()->Find("A")->gameObject();
  GameObject* b = root->transform()->Find("A/B")->gameObject();
  auto* k = root->GetComponent<AllKinds>();
  EXPECT_EQ(k->object.get(), a);
  // Found by id, while the field above was found by path; both forms must lead to the live objects
  // of this instance.
  EXPECT_EQ(k->peer.get(), b->GetComponent<Peer>());
  EXPECT_EQ(k->transformRef.get(), root->transform());
  ASSERT_TRUE(k->asset);
  EXPECT_EQ(k->asset->path, "sprites/x");
  EXPECT_TRUE(std::isnan(k->nan));
  EXPECT_EQ(k->mode, Mode::Slow);
  // The document gives only three numbers for the colour, and alpha falls back to 1.
  EXPECT_EQ(k->color.a, 1);
  ASSERT_TRUE(k->first);
  EXPECT_EQ(k->first->next, k->first);
  // The node owns itself through next, so its reference count would never reach zero without this.
  k->first->next.reset();

  // Awake sees every field and reference of every object; objects wake in hierarchy order, an
  // inactive object not at all, a disabled component wakes without OnEnable.
  EXPECT_EQ(journal, (V{"Root(Clone):Awake(1,3)", "Root(Clone):OnEnable", "A:Awake(2,1)", "A:OnEnable", "B:Awake(3,-)",
                        "B:OnEnable", "Disabled:Awake(5,-)"}));
  journal.clear();
  Frames(1);
  // Start runs only for enabled components on active objects, in the order they woke. "Off" and
  // "Disabled" are therefore missing.
  EXPECT_EQ(journal, (V{"Root(Clone):Start", "A:Start", "B:Start"}));
  journal.clear();
  root->transform()->Find("Off")->gameObject()->SetActive(true);
  // The late activation still sees the loaded value 4; the dash stands for an empty reference.
  EXPECT_EQ(journal, (V{"Off:Awake(4,-)", "Off:OnEnable"}));
}

TEST_F(PrefabLoadTest, UnderAParentKeepsLocalValuesAndInheritsInactivity) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->SetActive(false);
  GameObject* root = Load(Doc(), parent->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform()->parent(), parent->transform());
  // The parent sits at x = 10. Keeping the world position would have given a local x of 1 - 10 =
  // -9, so 1 shows that the document's numbers are taken as local.
  EXPECT_EQ(root->transform()->localPosition().x, 1);
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  // The callbacks held back by the inactive parent run now, starting with the root.
  EXPECT_EQ(journal.front(), "Root(Clone):Awake(1,3)");
  root->GetComponent<AllKinds>()->first->next.reset();  // the document's node refers to itself
}

TEST_F(PrefabLoadTest, AMissingAssetLogsAndLeavesTheFieldEmpty) {
  // The braces around the component make an array of one object: nlohmann::json turns a brace list
  // into an object only when each element is a pair that starts with a string.
  json doc = {{"name", "R"}, {"components", {{{"type", "AllKinds"}, {"fields", {{"asset", "missing"}}}}}}};
  GameObject* root = Load(doc);
  // Unlike a malformed document, a missing asset does not fail the load.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<AllKinds>()->asset, nullptr);
  EXPECT_TRUE(log_.Contains("TestAsset 'missing' could not be loaded")) << log_.Dump();
}

// One row of the table below. The label becomes part of the test's name, and error is a piece of
// text that the log must contain, not the full message.
struct Malformed {
  const char* label;
  const char* document;
  const char* error;
};

// Inherits Load and the emptied journal, and adds one table row per run.
class MalformedPrefabTest : public PrefabLoadTest, public testing::WithParamInterface<Malformed> {};

TEST_P(MalformedPrefabTest, FailsWithAClearErrorAndLeavesNothing) {
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Peer>();
  // Lets the parent's own Peer get its Start over with, so that it cannot appear in the journal
  // checked after the load.
  Frames(1);
  journal.clear();
  // Both baselines include the parent and its Peer, so they are not zero.
  std::size_t objects = player().world().objectCount();
  std::size_t behaviours = player().world().behaviourCount();
  // Cleared so that the count of errors below covers this load alone.
  log_.Clear();
  EXPECT_EQ(Load(json::parse(GetParam().document), parent->transform()), nullptr);
  EXPECT_TRUE(log_.Contains(GetParam().error)) << log_.Dump();
  // Exactly one error: a fault may not be reported again by the levels above it or set off further
  // messages.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 1) << log_.Dump();
  EXPECT_EQ(player().world().objectCount(), objects);
  EXPECT_EQ(player().world().behaviourCount(), behaviours);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_TRUE(journal.empty());
  // A behaviour left behind by the failed load would get its Start in this frame. The parent's
  // Peer stays silent because Peer does not journal its updates.
  Frames(1);
  EXPECT_TRUE(journal.empty());
}

// Each document is valid up to one fault, placed after objects and components were made.
const Malformed kMalformed[] = {
    {"NotAnObject", R"([1, 2])", "the document must be an object"},
    {"NoName", R"({"components": []})", "without a \"name\""},
    {"UnknownType", R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Peer"}, {"type": "Nope"}]}]})",
     "R/C: Nope: unknown component type 'Nope'"},
    {"WrongFieldType", R"({"name": "R", "components": [{"type": "Peer", "fields": {"value": "seven"}}]})",
     "Peer.value: expected an integer"},
    {"IntOutOfRange", R"({"name": "R", "components": [{"type": "AllKinds", "fields": {"i32": 4294967296}}]})",
     "expected a 32-bit integer"},
    {"NegativeUnsigned", R"({"name": "R", "components": [{"type": "AllKinds", "fields": {"u32": -1}}]})",
     "expected an integer of at least 0"},
    {"ShortVector", R"({"name": "R", "components": [{"type": "AllKinds", "fields": {"v3": [1, 2]}}]})",
     "AllKinds.v3: expected an array of 3 numbers"},
    {"BadListElement",
     R"({"name": "R", "components": [{"type": "AllKinds", "fields": {"inners": [{"count": 1}, {"count": true}]}}]})",
     "AllKinds.inners[1].count: expected an integer"},
    {"BadPath", R"({"name": "R", "components": [{"type": "Peer", "fields": {"other": {"path": "Nowhere"}}}]})",
     "no object at path 'Nowhere'"},
    {"UnknownId", R"({"name": "R", "components": [{"type": "Peer", "fields": {"other": {"id": "x"}}}]})",
     "no object or component has id 'x'"},
    {"WrongReferenceType",
     R"({"name": "R", "components": [{"type": "Peer", "fields": {"other": {"path": "C"}}}],
         "children": [{"name": "C", "components": [{"type": "AllKinds"}]}]})",
     "does not fit a reference of type"},
    {"MissingComponent",
     R"({"name": "R", "components": [{"type": "Peer", "fields": {"other": {"path": "", "component": "AllKinds"}}}]})",
     "has no component 'AllKinds'"},
    {"DuplicateId", R"({"name": "R", "id": "a", "children": [{"name": "C", "id": "a"}]})", "duplicate id 'a'"},
    {"ExternalInFile", R"({"name": "R", "components": [{"type": "Peer", "fields": {"other": {"external": 0}}}]})",
     "references outside the document exist only in copies"},
    {"LayerRange", R"({"name": "R", "layer": 32})", "\"layer\" must be 0 to 31"},
    {"ChildrenNotArray", R"({"name": "R", "children": {"name": "C"}})", "\"children\" must be an array"},
    {"TransformAsComponent", R"({"name": "R", "components": [{"type": "Transform"}]})", "described by \"transform\""},
    {"BadRefCycle", R"({"name": "R", "components": [{"type": "AllKinds", "fields": {"first": {"$ref": 9}}}]})",
     "unknown \"$ref\""},
};

// The generator replaces the numeric suffix with the label. GoogleTest requires these names to be
// unique and made of letters, digits or underscores, so a new row needs such a label.
INSTANTIATE_TEST_SUITE_P(Documents, MalformedPrefabTest, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.label); });

TEST_F(PrefabLoadTest, ExcessiveNestingIsRefused) {
  json doc = {{"name", "leaf"}};
  // Each turn puts the document so far inside a new parent: 300 turns around the leaf make 301
  // levels.
  for (int i = 0; i < 300; ++i) doc = {{"name", "n"}, {"children", json::array({doc})}};
  std::size_t objects = player().world().objectCount();
  EXPECT_EQ(Load(doc), nullptr);
  EXPECT_TRUE(log_.Contains("nested deeper than")) << log_.Dump();
  // The refusal must not leave the upper levels of the tree in the world.
  EXPECT_EQ(player().world().objectCount(), objects);
}

// Component code may throw anything; a load it breaks must still leave nothing behind.
class OddFields : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "OddFields"; }
  // Throws an int, which does not derive from std::exception, so only a catch-all handler can stop
  // it.
  void VisitFields(FieldVisitor&) override { throw 5; }
};

TEST_F(PrefabLoadTest, FieldReaderThrowingAnUnknownErrorLeavesNothingAndNoOpenBatch) {
  // The type has to be known, or the load would fail at the type lookup and never call
  // VisitFields.
  ComponentRegistry::Register<OddFields>("OddFields");
  const std::size_t before = player().world().objectCount();
  GameObject* root = Load(json::parse(R"({"name": "R", "children": [{"name": "C"}],
                                          "components": [{"type": "OddFields", "fields": {}}]})"));
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(player().world().objectCount(), before);
  // The world must also be out of its batch state after the exception, not just free of the new
  // objects.
  EXPECT_FALSE(player().world().inBatch());
  EXPECT_TRUE(log_.Contains("Instantiate failed")) << log_.Dump();
  // Takes the type out again for the tests that follow. The checks above are EXPECT, not ASSERT,
  // so this line is reached even when one of them fails.
  ComponentRegistry::Unregister("OddFields");
}

}  // namespace
