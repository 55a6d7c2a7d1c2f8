// The three sprite tables side by side: which of duplicate keys wins, what is logged where and
// how often, misses with and without logging, the main sprite, and a list grown after the map.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"
#include "ui/graphics/MSpriteAtlas.h"
#include "ui/graphics/NumSpriteAtlas.h"
#include "ui/graphics/SpritePrefab.h"

using engine::Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

// Runs one set of lookup tests over three sprite containers, each hidden behind a small adapter so
// that a test body does not depend on the container. A test makes a fresh adapter from its Kind,
// adds sprites under one-character keys and looks them up; the Kind supplies what differs between
// containers, such as the winner among duplicates. Order matters, because the first lookup fixes
// what later ones can find. This helper returns a new object per call, so sprites are told apart
// by pointer.
SpritePtr MakeSprite() { return Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}); }

// One table behind a common face; keys are one-character strings so the digit table fits too.
struct Table {
  virtual ~Table() = default;
  virtual void Add(const std::string& key, SpritePtr sprite) = 0;
  virtual SpritePtr Get(const std::string& key, bool isLogError) = 0;
  virtual SpritePtr Main() { return nullptr; }
};

struct PrefabTable : Table {
  // The component needs a GameObject to live on, so each adapter creates its own; the pointer is
  // not owning and the adapter frees nothing.
  SpritePrefab* p = engine::GameObject::Create("Table")->AddComponent<SpritePrefab>();
  void Add(const std::string& k, SpritePtr s) override { p->SpriteList.emplace_back(k, std::move(s)); }
  SpritePtr Get(const std::string& k, bool log) override { return p->GetSprite(k, log); }
  SpritePtr Main() override { return p->GetMainSprite(); }
};

struct AtlasTable : Table {
  MSpriteAtlas a;
  void Add(const std::string& k, SpritePtr s) override { a.SpriteList.emplace_back(k, std::move(s)); }
  SpritePtr Get(const std::string& k, bool log) override {
    SpritePtr viaTry = MakeSprite();  // a miss must clear it
    // Logging is off here whatever the caller asked for: the GetSprite call below repeats the same
    // lookup, and two logging calls would report one miss twice.
    const bool found = a.TryGetSprite(k, viaTry, false);
    SpritePtr viaGet = a.GetSprite(k, log);
    EXPECT_EQ(found, viaGet != nullptr);
    EXPECT_EQ(viaTry, viaGet);
    return viaGet;
  }
  SpritePtr Main() override { return a.GetMainSprite(); }
};

struct NumTable : Table {
  NumSpriteAtlas n;
  // The digit table is keyed by a char, so only the key's first character counts; at(0) throws on
  // an empty key.
  void Add(const std::string& k, SpritePtr s) override { n.SpriteList.emplace_back(k.at(0), std::move(s)); }
  SpritePtr Get(const std::string& k, bool log) override {
    // Filled beforehand so that a failed lookup that left it untouched would break the comparison
    // of found with out.
    SpritePtr out = MakeSprite();
    const bool found = n.TryGetSprite(k.at(0), out, log);
    EXPECT_EQ(found, out != nullptr);
    return out;
  }
};

struct Kind {
  const char* name;
  // A factory rather than an instance: kKinds is initialised before any test runs, and each test
  // needs an empty table whose map is not built yet.
  std::function<std::unique_ptr<Table>()> make;
  bool firstDuplicateWins;  // else the last wins
  bool logsDuplicates;
  // The key is appended directly, so the separator belongs to the prefix; the first kind has none
  // and its miss on "9" ends in "sprite9".
  std::string missPrefix;
};

// The order is relied on: MainSpriteTest takes entries 0 and 1, the adapters that override Main.
const Kind kKinds[] = {
    {"SpritePrefab", [] { return std::make_unique<PrefabTable>(); }, true, true, "没有此sprite"},
    {"MSpriteAtlas", [] { return std::make_unique<AtlasTable>(); }, true, true, "没有此sprite: "},
    {"NumSpriteAtlas", [] { return std::make_unique<NumTable>(); }, false, false, "没有此sprite: "},
};

class SpriteTablesTest : public testing_support::PlayerFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  // Matches the whole message, not a part of it, and counts errors only; each comparison adds 0 or
  // 1 to the sum.
  int Exactly(const std::string& text) const {
    int n = 0;
    for (const auto& e : log_.entries()) n += e.message == text && e.type == engine::LogType::Error;
    return n;
  }
};

}  // namespace

TEST_P(SpriteTablesTest, DuplicatesPickOneSpriteAndAreLoggedOnlyWhenTheMapIsBuilt) {
  const Kind& kind = GetParam();
  auto table = kind.make();
  SpritePtr first = MakeSprite(), other = MakeSprite(), second = MakeSprite();
  table->Add("7", first);
  table->Add("8", other);
  table->Add("7", second);
  // Both kinds that log duplicates are held to this same text, with the key "7" at its end.
  const std::string duplicate = "SpritePrefab中有重复的Name7";
  EXPECT_EQ(Exactly(duplicate), 0) << "nothing is built before the first lookup";

  EXPECT_EQ(table->Get("7", true), kind.firstDuplicateWins ? first : second);
  EXPECT_EQ(table->Get("8", true), other);
  // Repeats the first lookup: if the map were built again, the duplicate would be logged a second
  // time and the count below would be 2.
  EXPECT_EQ(table->Get("7", true), kind.firstDuplicateWins ? first : second);
  EXPECT_EQ(Exactly(duplicate), kind.logsDuplicates ? 1 : 0);
  // The total over the error type shows that nothing besides the duplicate message was logged.
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), kind.logsDuplicates ? 1 : 0) << log_.Dump();
}

TEST_P(SpriteTablesTest, AMissReturnsNullAndLogsOncePerCallUnlessTold) {
  const Kind& kind = GetParam();
  auto table = kind.make();
  table->Add("1", MakeSprite());

  EXPECT_EQ(table->Get("9", false), nullptr);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0) << log_.Dump();

  EXPECT_EQ(table->Get("9", true), nullptr);
  EXPECT_EQ(table->Get("9", true), nullptr);
  EXPECT_EQ(Exactly(kind.missPrefix + "9"), 2) << log_.Dump();
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 2);
}

TEST_P(SpriteTablesTest, AnEntryAddedAfterTheFirstLookupIsNotSeen) {
  auto table = GetParam().make();
  SpritePtr one = MakeSprite();
  table->Add("1", one);
  // Must succeed first, since this lookup builds the map; without it the miss on "2" would prove
  // nothing about late entries.
  ASSERT_EQ(table->Get("1", false), one);
  table->Add("2", MakeSprite());
  EXPECT_EQ(table->Get("2", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, SpriteTablesTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The two name tables have a main sprite; the digit table has none.
class MainSpriteTest : public testing_support::PlayerFixture {};

TEST_F(MainSpriteTest, TheMainSpriteIsTheFirstListEntryWithoutAnEarlierLookup) {
  for (const Kind& kind : {kKinds[0], kKinds[1]}) {
    SCOPED_TRACE(kind.name);
    auto empty = kind.make();
    EXPECT_EQ(empty->Main(), nullptr);

    // Enough names that the map's own order is unlikely to start with the list's first.
    auto table = kind.make();
    // The first entry gets the name that sorts last: a table that took its main sprite from a map
    // ordered by key would return the one for "a" instead.
    SpritePtr firstListed = MakeSprite();
    table->Add("z", firstListed);
    for (char c = 'a'; c < 'z'; ++c) table->Add(std::string(1, c), MakeSprite());
    EXPECT_EQ(table->Main(), firstListed);
    EXPECT_EQ(table->Main(), firstListed);
  }
}
