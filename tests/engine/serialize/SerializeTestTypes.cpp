/*
 * Defines the shared journal, the field list of AllKinds and the test asset's loader, and
 * registers Peer and AllKinds so that scene files can name them as component types. Registration
 * happens as a side effect of initializing a constant, with no call from the tests.
 */
#include "SerializeTestTypes.h"

#include "engine/scene/ComponentRegistry.h"

namespace serialize_test {

std::vector<std::string> journal;

// A member missing from this list is never shown to the visitor.
void AllKinds::VisitFields(engine::FieldVisitor& v) {
  v.Field("flag", flag);
  v.Field("i32", i32);
  v.Field("i64", i64);
  v.Field("u32", u32);
  v.Field("u64", u64);
  v.Field("f", f);
  v.Field("nan", nan);
  v.Field("inf", inf);
  v.Field("d", d);
  v.Field("text", text);
  v.Field("v2", v2);
  v.Field("v3", v3);
  v.Field("v4", v4);
  v.Field("color", color);
  v.Field("rect", rect);
  v.Field("mode", mode);
  v.Field("object", object);
  v.Field("peer", peer);
  v.Field("transformRef", transformRef);
  v.Field("asset", asset);
  v.Field("ints", ints);
  v.Field("bools", bools);
  v.Field("inners", inners);
  v.Field("inner", inner);
  v.Field("byName", byName);
  v.Field("byNumber", byNumber);
  v.Field("first", first);
  v.Field("second", second);
}

namespace {
// The && short-circuits: AllKinds is registered only if registering Peer returned true.
const bool kRegistered =
    engine::ComponentRegistry::Register<Peer>("Peer") && engine::ComponentRegistry::Register<AllKinds>("AllKinds");
}

}  // namespace serialize_test

std::shared_ptr<serialize_test::TestAsset> engine::AssetTraits<serialize_test::TestAsset>::Load(std::string_view path) {
  if (path == "missing") return nullptr;
  return std::make_shared<serialize_test::TestAsset>(serialize_test::TestAsset{std::string(path)});
}
