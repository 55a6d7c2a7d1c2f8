// Guarded lookups in JSON tables and deep copies through the field serialisation.
#include <gtest/gtest.h>

#include <map>

#include "core/util/ClassBaseUtils.h"
#include "core/util/TUtilityBase.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

namespace {
using nlohmann::json;

class TUtilityBaseTest : public testing_support::PlayerFixture {
 protected:
  // One entry for each outcome of a lookup: an array, a table, a value of the wrong kind and an
  // explicit JSON null.
  json table_ = json::parse(R"({"list": [1, 2], "table": {"a": 1}, "text": "x", "nothing": null})");
};

TEST_F(TUtilityBaseTest, TryGetValueArrGivesTheEntryItselfOrNullWithALoggedError) {
  json* list = TUtilityBase::TryGetValueArr(&table_, "list");
  ASSERT_NE(list, nullptr);
  // Pushing through the returned pointer and then reading the table shows that the caller can edit
  // the entry in place.
  list->push_back(3);
  EXPECT_EQ(table_["list"].size(), 3u);  // the table's own entry, not a copy

  EXPECT_EQ(TUtilityBase::TryGetValueArr(&table_, "missing"), nullptr);
  // An explicit null is treated like a missing key: a null result and no error.
  EXPECT_EQ(TUtilityBase::TryGetValueArr(&table_, "nothing"), nullptr);
  // This count covers the whole log, so it has to come before the mismatches below, which do log.
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0);

  // A present value of the wrong kind is an error, unlike an absent one, and the message names
  // both the key and the kind found.
  EXPECT_EQ(TUtilityBase::TryGetValueArr(&table_, "text"), nullptr);
  EXPECT_TRUE(log_.Contains("the entry 'text' is a string, not an array"));
  EXPECT_EQ(TUtilityBase::TryGetValueArr(nullptr, "list"), nullptr);
  EXPECT_TRUE(log_.Contains("the table is null"));
}

TEST_F(TUtilityBaseTest, TryGetValueHashLogsWithTheKeyOnlyWhenAsked) {
  json* inner = TUtilityBase::TryGetValueHash(&table_, "table", true);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ((*inner)["a"], 1);
  EXPECT_EQ(TUtilityBase::TryGetValueHash(&table_, "missing", true), nullptr);

  // The same mismatch is looked up twice, first with the flag off. The silent call must come
  // first, since the error count would otherwise include the logged one.
  EXPECT_EQ(TUtilityBase::TryGetValueHash(&table_, "list", false), nullptr);
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 0);
  EXPECT_EQ(TUtilityBase::TryGetValueHash(&table_, "list", true), nullptr);
  EXPECT_TRUE(log_.Contains("the entry 'list' is a array, not a table | key: list")) << log_.Dump();
}

struct Item {
  int id = 0;
  std::string label;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("label", label);
  }
};

// Gathers the field kinds a copy has to tell apart: plain containers, nested values, owned shared
// pointers, two pointers to one object, and a scene reference that is not owned.
struct Bag {
  std::vector<int> numbers;
  std::map<std::string, Item> byName;
  std::shared_ptr<Item> first, again;
  std::vector<std::shared_ptr<Item>> items;
  engine::Ptr<engine::GameObject> owner;
  // Starts as the "no value" marker, so the test can check that a copy still reads as having no
  // value.
  float missing = ClassBaseUtils::NullFloat;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("numbers", numbers);
    v.Field("byName", byName);
    v.Field("first", first);
    v.Field("again", again);
    v.Field("items", items);
    v.Field("owner", owner);
    v.Field("missing", missing);
  }
};

// Owns its successor through a shared pointer, so two of them can form the cycle that a copy
// without a record of visited objects would follow forever.
struct Link {
  std::string name;
  std::shared_ptr<Link> next;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("next", next);
  }
};

// The virtual destructor makes the type polymorphic, so the dynamic type behind a Shape pointer
// can be found at run time. VisitFields is not virtual and Square adds none, so a visit through
// Shape never reaches Square's size.
struct Shape {
  virtual ~Shape() = default;
  int sides = 0;
  void VisitFields(engine::FieldVisitor& v) { v.Field("sides", sides); }
};
struct Square : Shape {
  float size = 1;
};

struct NoFields {
  std::vector<int> hidden;
};
static_assert(!engine::FieldCopyable<NoFields>, "a type without declared fields is refused at compile time");

TEST_F(TUtilityBaseTest, DeepCopySharesNothingOwnedButKeepsSharingAndReferences) {
  auto source = std::make_shared<Bag>();
  source->numbers = {1, 2, 3};
  source->byName["sword"] = Item{4, "Sword"};
  source->first = std::make_shared<Item>(Item{9, "Shield"});
  // Both fields and items[0] below point to one Item. The copy must hold one new Item in all three
  // places, not three equal ones.
  source->again = source->first;
  source->items = {source->first, std::make_shared<Item>(Item{10, "Bow"})};
  source->owner = engine::GameObject::Create("Owner");

  std::shared_ptr<Bag> copy = TUtilityBase::DeepCopy(source);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  // Changes the copy and then compares the source, which would show a container shared between
  // them.
  copy->numbers.push_back(4);
  EXPECT_EQ(source->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copy->byName["sword"].label, "Sword");
  ASSERT_NE(copy->first, nullptr);
  EXPECT_NE(copy->first, source->first);
  EXPECT_EQ(copy->first, copy->again);  // shared in the source: shared in the copy
  EXPECT_EQ(copy->items[0], copy->first);
  EXPECT_EQ(copy->items[1]->label, "Bow");
  EXPECT_EQ(copy->owner.get(), source->owner.get());  // scene objects are referenced, not owned
  EXPECT_FALSE(ClassBaseUtils::HasValue(copy->missing));
  // The same check one level deeper: writing through the copied pointer must not reach the
  // source's Item.
  copy->first->label = "Changed";
  EXPECT_EQ(source->first->label, "Shield");
}

TEST_F(TUtilityBaseTest, DeepCopyOfACycleIsACycleOfNewObjects) {
  auto a = std::make_shared<Link>(Link{"a", nullptr});
  auto b = std::make_shared<Link>(Link{"b", a});
  // Closes the ring a -> b -> a. Each object now keeps the other alive through its shared pointer.
  a->next = b;
  std::shared_ptr<Link> copy = TUtilityBase::DeepCopy(a);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  ASSERT_NE(copy->next, nullptr);
  EXPECT_EQ(copy->next->name, "b");
  // Two steps from the copy lead back to the copy itself and not to the source, so the ring was
  // rebuilt from new objects.
  EXPECT_EQ(copy->next->next, copy);
  // Break both cycles so that the objects go.
  a->next.reset();
  // The copy is a ring of its own, so it needs its own break; resetting the source's link frees
  // only the source's objects.
  copy->next->next.reset();
}

TEST_F(TUtilityBaseTest, DeepCopyPlainValuesAndRefusals) {
  EXPECT_EQ(TUtilityBase::DeepCopy(42), 42);
  EXPECT_EQ(TUtilityBase::DeepCopy(std::string("text")), "text");
  // A null pointer copies to null, without an error.
  EXPECT_EQ(TUtilityBase::DeepCopy(std::shared_ptr<Bag>()), nullptr);
  std::vector<Item> items = {{1, "a"}, {2, "b"}};
  EXPECT_EQ(TUtilityBase::DeepCopy(items)[1].label, "b");

  // A derived object in an owned field would be sliced: the copy is refused, not made shallow.
  std::shared_ptr<Shape> derived = std::make_shared<Square>();
  // Uses try and catch instead of EXPECT_THROW because the text of the message is checked as well.
  // FAIL leaves the test if the copy goes through.
  try {
    TUtilityBase::DeepCopy(derived);
    FAIL() << "expected a refusal";
  } catch (const NotSupportedException& e) {
    EXPECT_NE(std::string(e.what()).find("derived"), std::string::npos) << e.what();
  }
}

}  // namespace
