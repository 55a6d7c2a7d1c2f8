/*
 * Gives the tests two components to put through serialization. Peer is small and writes its
 * lifecycle callbacks to the journal, which tests clear and then compare as an ordered list.
 * AllKinds journals nothing and instead offers its fields, nested values and shared pointers to a
 * visitor through VisitFields.
 */
#pragma once
// Components with one field of every kind, and a journal of lifecycle callbacks, for the
// scene and prefab tests.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace serialize_test {

extern std::vector<std::string> journal;

// A loadable asset: "missing" fails to load, any other path loads.
struct TestAsset {
  std::string path;
};

struct Inner {
  int count = 0;
  std::vector<std::string> names;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("names", names);
  }
};

// Nodes are held by shared pointer, so several owners can lead to the same node.
struct Node {
  std::string label;
  std::shared_ptr<Node> next;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("next", next);
  }
};

// The values have gaps, so an enumerator's number differs from its position: Fast is third but has
// the value 7.
enum class Mode : std::int32_t { Off = 0, Slow = 3, Fast = 7 };

class Peer : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Peer"; }
  int value = 0;
  engine::Ptr<Peer> other;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("value", value);
    v.Field("other", other);
  }
  // Records what it sees at creation: fields and references are already in place.
  void Awake() override {
    // An unset reference is written as "-": value 2 with no other on Ground gives
    // "Ground:Awake(2,-)".
    journal.push_back(gameObject()->name() + ":Awake(" + std::to_string(value) + "," +
                      (other ? std::to_string(other->value) : std::string("-")) + ")");
  }
  void OnEnable() override { journal.push_back(gameObject()->name() + ":OnEnable"); }
  void Start() override { journal.push_back(gameObject()->name() + ":Start"); }
  void OnDestroy() override { journal.push_back(gameObject()->name() + ":OnDestroy"); }
};

class AllKinds : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "AllKinds"; }
  bool flag = false;
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  // Starts at 0 like its neighbours; a test has to assign the special value itself.
  float nan = 0;
  float inf = 0;
  double d = 0;
  std::string text;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Color color;
  engine::Rect rect;
  Mode mode = Mode::Off;
  engine::Ptr<engine::GameObject> object;
  engine::Ptr<Peer> peer;
  engine::Ptr<engine::Transform> transformRef;
  std::shared_ptr<TestAsset> asset;
  std::vector<int> ints;
  // Elements of vector<bool> are proxies, not bool references, so code that binds a reference to
  // each element cannot treat it like ints.
  std::vector<bool> bools;
  std::vector<Inner> inners;
  Inner inner;
  std::map<std::string, int> byName;
  std::map<int, std::string> byNumber;
  // Both may point to one Node, which makes it possible to tell a shared object from two equal
  // copies.
  std::shared_ptr<Node> first;
  std::shared_ptr<Node> second;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace serialize_test

// PathOf returns the string Load stored, so an asset loaded from a path can be turned back into
// that path.
template <>
struct engine::AssetTraits<serialize_test::TestAsset> {
  static constexpr const char* kind = "TestAsset";
  static std::shared_ptr<serialize_test::TestAsset> Load(std::string_view path);
  static std::string PathOf(const serialize_test::TestAsset& a) { return a.path; }
};
