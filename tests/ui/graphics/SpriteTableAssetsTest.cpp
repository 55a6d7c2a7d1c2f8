// Sprite tables as data assets: sprites cut from a sheet, sharing by path, references from a
// prefab, and asset files refused whole with an error naming the file and the field.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SpriteAtlasFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Prefab.h"
#include "ui/graphics/MSpriteAtlas.h"
#include "ui/graphics/NumSpriteAtlas.h"
#include "ui/graphics/SpritePrefab.h"

using namespace engine;
using sprite_tables_test::SpriteAtlasFixture;

namespace {

// A component that refers to both atlas types, as widgets drawing with them do.
class AtlasUser : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "AtlasUser"; }
  // The names given here are the keys that the prefab JSON below uses under "fields", and each
  // value there is an asset path.
  void VisitFields(FieldVisitor& v) override {
    v.Field("numbers", numbers);
    v.Field("named", named);
  }
  std::shared_ptr<NumSpriteAtlas> numbers;
  std::shared_ptr<MSpriteAtlas> named;
};
// Runs during static initialisation, before any test, so the type name is known by the time a
// prefab mentions it.
const bool kAtlasUserRegistered = ComponentRegistry::Register<AtlasUser>("AtlasUser");

// An asset that refers to another of its kind, for chains and loops of assets.
class LinkedAsset : public DataAsset {
 public:
  static constexpr const char* kTypeName = "LinkedAsset";
  std::string_view TypeName() const override { return kTypeName; }
  void VisitFields(FieldVisitor& v) override {
    v.Field("next", next);
    v.Field("digits", digits);
  }
  // A loop through this pointer would be a cycle of shared ownership that keeps itself alive; the
  // last test shows that loading refuses one.
  std::shared_ptr<LinkedAsset> next;
  std::shared_ptr<NumSpriteAtlas> digits;
};
// The comma expression gives the constant a value whatever Register returns, so that the
// registration can run as an initialiser.
const bool kLinkedRegistered = (DataAssetRegistry::Register<LinkedAsset>("LinkedAsset"), true);

std::shared_ptr<NumSpriteAtlas> LoadDigits(std::string_view path = "Atlases/Digits") {
  return AssetTraits<NumSpriteAtlas>::Load(path);
}

class SpriteTableAssetsTest : public SpriteAtlasFixture {};

}  // namespace

// The expected numbers come from the sheet the fixture writes. Entry "2" spells out its pivot,
// border and scale, while entry "0" has just a rectangle and so shows the defaults.
TEST_F(SpriteTableAssetsTest, SheetSpritesCarryTheirRectangleBorderPivotAndScale) {
  auto digits = LoadDigits();
  ASSERT_NE(digits, nullptr) << log_.Dump();
  std::shared_ptr<Sprite> two;
  ASSERT_TRUE(digits->TryGetSprite(u'2', two));
  EXPECT_EQ(two->rect().x, 16);
  EXPECT_EQ(two->rect().width, 8);
  EXPECT_EQ(two->rect().height, 8);
  EXPECT_EQ(two->normalizedPivot().x, 0);
  EXPECT_EQ(two->normalizedPivot().y, 1);
  // The left, bottom and right borders are 1, 2 and 3, so a mix-up among these three would show.
  EXPECT_EQ(two->border().x, 1);
  EXPECT_EQ(two->border().y, 2);
  EXPECT_EQ(two->border().z, 3);
  EXPECT_EQ(two->pixelsPerUnit(), 8);
  // A sheet sprite is named as it is referred to: the texture path, a #, and the entry's name.
  EXPECT_EQ(two->name(), "Textures/Digits#2");
  EXPECT_EQ(two->texture()->width(), 32) << "a cell of the whole texture, not a copy";

  std::shared_ptr<Sprite> zero;
  ASSERT_TRUE(digits->TryGetSprite(u'0', zero));
  // Pointer equality: the cells of one sheet share a single texture.
  EXPECT_EQ(zero->texture(), two->texture());
  EXPECT_EQ(zero->normalizedPivot().x, 0.5f) << "defaults for what an entry leaves out";
  EXPECT_EQ(zero->pixelsPerUnit(), 100);
}

// Two components of one prefab and a direct load all ask for the same path. The comparisons are of
// pointers, so equal but separate copies would fail.
TEST_F(SpriteTableAssetsTest, ReferencesByPathShareOneInstanceAcrossPrefabsAndCode) {
  Write("Atlases/Named.asset.json", R"({"type": "MSpriteAtlas", "fields": {"Texture": "Textures/Digits",
    "SpriteList": [{"Name": "zero", "Sp": "Textures/Digits#0"}]}})");
  const Prefab prefab("Users", nlohmann::json::parse(R"({"name": "Users",
    "components": [{"type": "AtlasUser", "fields": {"numbers": "Atlases/Digits", "named": "Atlases/Named"}},
                   {"type": "SpritePrefab", "fields": {"SpriteList": [
                      {"Name": "a", "Sp": "Textures/Digits#1"}, {"Name": "a", "Sp": "Textures/Digits#2"}]}}],
    "children": [{"name": "Second", "components": [{"type": "AtlasUser", "fields": {"numbers": "Atlases/Digits"}}]}]})"));
  GameObject* root = Instantiate(prefab);
  ASSERT_NE(root, nullptr) << log_.Dump();
  auto* first = root->GetComponent<AtlasUser>();
  auto* second = root->transform()->GetChild(0)->gameObject()->GetComponent<AtlasUser>();
  ASSERT_NE(first->numbers, nullptr) << log_.Dump();
  EXPECT_EQ(first->numbers, second->numbers);
  EXPECT_EQ(first->numbers, LoadDigits());
  ASSERT_NE(first->named, nullptr);
  // An asset that came in through a prefab field still knows the path it was loaded from.
  EXPECT_EQ(first->named->path(), "Atlases/Named");
  EXPECT_EQ(first->named->Texture->width(), 32);
  std::shared_ptr<Sprite> one;
  ASSERT_TRUE(first->numbers->TryGetSprite(u'1', one));
  // The named table reaches the texture through its own sprite references, yet ends up with the
  // same texture object as the digit table.
  EXPECT_EQ(first->named->GetSprite("zero")->texture(), one->texture());

  // A component from a prefab builds its map at its first lookup, not when it is made.
  auto* table = root->GetComponent<SpritePrefab>();
  // The list holds "a" twice, and up to here that has raised no error.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
  // The first entry wins: "a" gives cell 1 at x = 8, not cell 2 at x = 16.
  EXPECT_EQ(table->GetSprite("a")->rect().x, 8);
  // Counted after the lookup, which is when the map is built and the repeated name is met.
  EXPECT_EQ(log_.Count("SpritePrefab中有重复的Namea"), 1);
}

TEST_F(SpriteTableAssetsTest, ABadAssetIsRefusedWholeNamingTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;  // part of the error that names the field or the fault
  };
  // A digit table name must be exactly one UTF-16 unit: "12" has two, the empty name none, and the
  // emoji needs a pair. The later cases cover missing textures and cells, values of the wrong JSON
  // kind, an unknown or absent type, and text that does not parse. List entries are named by a
  // zero-based index, so the second one is SpriteList[1].
  const Case cases[] = {
      {R"({"type": "NumSpriteAtlas", "fields": {"SpriteList": [{"Name": "0", "Sp": "Textures/Digits#0"},
        {"Name": "12", "Sp": "Textures/Digits#1"}]}})",
       "SpriteList[1].Name"},
      {R"({"type": "NumSpriteAtlas", "fields": {"SpriteList": [{"Name": "", "Sp": null}]}})", "SpriteList[0].Name"},
      {R"({"type": "NumSpriteAtlas", "fields": {"SpriteList": [{"Name": "😀", "Sp": null}]}})", "SpriteList[0].Name"},
      {R"({"type": "MSpriteAtlas", "fields": {"Texture": "Textures/Missing"}})", "Texture"},
      {R"({"type": "MSpriteAtlas", "fields": {"SpriteList": [{"Name": "x", "Sp": "Textures/Digits#9"}]}})",
       "SpriteList[0].Sp"},
      {R"({"type": "MSpriteAtlas", "fields": {"SpriteList": [{"Name": "x", "Sp": "Textures/Missing#0"}]}})",
       "SpriteList[0].Sp"},
      {R"({"type": "MSpriteAtlas", "fields": {"SpriteList": [{"Name": 5}]}})", "SpriteList[0].Name"},
      {R"({"type": "MSpriteAtlas", "fields": {"SpriteList": {"x": 1}}})", "SpriteList"},
      {R"({"type": "MSpriteAtlas", "fields": {"SpriteList": [{"Name": "x", "Sp": {"path": "A"}}]}})",
       "SpriteList[0].Sp"},
      {R"({"type": "NoSuchAtlas"})", "unknown data asset type 'NoSuchAtlas'"},
      {R"({"fields": {}})", "\"type\""},
      {R"([1, 2)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case overwrites the same path, so a result remembered from an earlier round would show
    // up in the next.
    Write("Atlases/Bad.asset.json", c.text);
    // Emptied before the load so that an error from the previous case cannot satisfy the search
    // below.
    log_.Clear();
    EXPECT_EQ(LoadDataAsset("Atlases/Bad"), nullptr);
    bool named = false;
    // File and field must occur in the same error entry; two separate messages that hold one each
    // do not count.
    for (const auto& e : log_.entries())
      named |= e.type == LogType::Error && e.message.find("Atlases/Bad.asset.json") != std::string::npos &&
               e.message.find(c.field) != std::string::npos;
    EXPECT_TRUE(named) << log_.Dump();
  }
  // Nothing of a refused load is kept: the fixed file loads.
  Write("Atlases/Bad.asset.json", R"({"type": "NumSpriteAtlas", "fields": {"SpriteList": [{"Name": "-"}]}})");
  // The repaired entry leaves out its sprite, which is accepted: a name without a picture is still
  // an entry.
  auto fixed = LoadDigits("Atlases/Bad");
  ASSERT_NE(fixed, nullptr) << log_.Dump();
  EXPECT_EQ(fixed->SpriteList.size(), 1u);
}

TEST_F(SpriteTableAssetsTest, APathOfTheWrongTypeOrOutsideTheResourcesLoadsNothing) {
  // The file itself is valid, but it holds the other table type, so the typed load gives null and
  // the log says what was found.
  EXPECT_EQ(AssetTraits<MSpriteAtlas>::Load("Atlases/Digits"), nullptr);
  EXPECT_TRUE(log_.Contains("holds a NumSpriteAtlas")) << log_.Dump();
  EXPECT_EQ(LoadDataAsset("../Atlases/Digits"), nullptr);
  EXPECT_EQ(LoadDataAsset("Atlases/Absent"), nullptr);
  // One error for each of the three failed loads, and none from the fixture's setup.
  EXPECT_EQ(log_.CountOfType(LogType::Error), 3) << log_.Dump();
}

TEST_F(SpriteTableAssetsTest, AssetsReferToOtherAssetsButNeverBackToThemselves) {
  // Loading A loads B on the way, and B in turn loads the digit table, so references are followed
  // through two levels.
  Write("Chain/A.asset.json", R"({"type": "LinkedAsset", "fields": {"next": "Chain/B"}})");
  Write("Chain/B.asset.json", R"({"type": "LinkedAsset", "fields": {"digits": "Atlases/Digits"}})");
  auto a = AssetTraits<LinkedAsset>::Load("Chain/A");
  ASSERT_NE(a, nullptr) << log_.Dump();
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->next->digits, LoadDigits());
  // B was first loaded as a field of A, and asking for it by path gives that same instance.
  EXPECT_EQ(a->next, AssetTraits<LinkedAsset>::Load("Chain/B"));

  Write("Loop/A.asset.json", R"({"type": "LinkedAsset", "fields": {"next": "Loop/B"}})");
  Write("Loop/B.asset.json", R"({"type": "LinkedAsset", "fields": {"next": "Loop/A"}})");
  // A asks for B, and B asks for A again while A is still being loaded. That inner request fails,
  // which makes B fail, and then A through its "next" field; the two messages checked below come
  // from the two ends of this chain.
  EXPECT_EQ(AssetTraits<LinkedAsset>::Load("Loop/A"), nullptr);
  EXPECT_TRUE(log_.Contains("'Loop/A.asset.json' refers back to itself")) << log_.Dump();
  EXPECT_TRUE(log_.Contains("Loop/A.asset.json: LinkedAsset.next: LinkedAsset 'Loop/B' could not be loaded"));
  // Starting from B meets the same loop from the other side, so the load is refused again.
  EXPECT_EQ(LoadDataAsset("Loop/B"), nullptr) << "nothing of the loop is kept";
}
