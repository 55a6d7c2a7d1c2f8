#pragma once
// Editor-set fields, declared once per component:
//   void VisitFields(FieldVisitor& v) override { v.Field("SceneKey1", SceneKey1); v.Field("Items", Items); }
// The scene loader reads into them, cloning copies them, tests inspect them.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Component;

// A reference field to a scene object or a component.
class ReferenceSlot {
 public:
  virtual ~ReferenceSlot() = default;
  virtual Object* Get() const = 0;
  // False when the object does not fit the field's type (a scene object given for a component
  // field resolves to that object's component of the field's type).
  virtual bool Set(Object* object) = 0;
  virtual std::string_view ExpectedType() const = 0;
};

// A reference field to an asset loaded by resource path (sprites, textures, fonts, prefabs).
class AssetSlot {
 public:
  virtual ~AssetSlot() = default;
  virtual std::string_view Kind() const = 0;
  virtual std::string Path() const = 0;  // empty when unset or not loaded from a path
  virtual bool Load(std::string_view path) = 0;
  virtual void Clear() = 0;
  // The asset itself, type-erased, so that copying a live object shares it even when it was not
  // loaded from a path. Only a slot of the same Kind() may be given another slot's asset.
  virtual std::shared_ptr<void> Shared() const { return nullptr; }
  virtual void SetShared(std::shared_ptr<void>) {}
};

// Specialise for asset types: kind name, loading by path and the path an instance came from.
template <class T>
struct AssetTraits;

class FieldVisitor;

class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t size) = 0;
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

class StructSlot {
 public:
  virtual ~StructSlot() = default;
  virtual void Visit(FieldVisitor& visitor) = 0;
};

// A string- or integer-keyed map field; values are visited under their key.
class MapSlot {
 public:
  virtual ~MapSlot() = default;
  virtual std::vector<std::string> Keys() const = 0;
  virtual void Clear() = 0;
  // Visits the value under `key`, making a default one first when absent; false when the key
  // does not convert to the map's key type.
  virtual bool VisitValue(const std::string& key, FieldVisitor& visitor) = 0;
};

// A shared, owned struct (std::shared_ptr<T> of a struct with VisitFields). Several fields may
// hold the same object and objects may form cycles; copies keep that shape.
class OwnedSlot {
 public:
  virtual ~OwnedSlot() = default;
  virtual std::shared_ptr<void> Get() const = 0;
  virtual const std::type_info& Type() const = 0;
  // False when the object held is of a type derived from the field's (it would be sliced).
  virtual bool HoldsExactType() const = 0;
  virtual void Set(std::shared_ptr<void> object) = 0;  // an object of Type()
  virtual std::shared_ptr<void> Create() = 0;          // a new default object, held by the slot
  virtual void VisitObject(FieldVisitor& visitor) = 0;
};

template <class T>
concept VisitableStruct = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
}
&&!std::is_base_of_v<Object, T>;

Component* ResolveComponent(Object* object, bool (*matches)(Object*));

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // True when the visitor writes into the fields (loading, copying into).
  virtual bool IsReading() const = 0;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::int32_t& value) = 0;
  virtual void Field(std::string_view name, std::int64_t& value) = 0;
  virtual void Field(std::string_view name, std::uint32_t& value) = 0;
  virtual void Field(std::string_view name, std::uint64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Vector4& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, Rect& value) = 0;
  virtual void Reference(std::string_view name, ReferenceSlot& slot) = 0;
  virtual void Asset(std::string_view name, AssetSlot& slot) = 0;
  virtual void List(std::string_view name, ListSlot& list) = 0;
  virtual void Struct(std::string_view name, StructSlot& value) = 0;
  // Visitors that do not handle maps or owned objects leave them alone.
  virtual void Map(std::string_view, MapSlot&) {}
  virtual void Owned(std::string_view, OwnedSlot&) {}
  // Enumerations are stored as their underlying integer.
  virtual void Enum(std::string_view name, std::int64_t& value) { Field(name, value); }

  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    std::int64_t v = static_cast<std::int64_t>(value);
    Enum(name, v);
    if (IsReading()) value = static_cast<E>(v);
  }

  template <class T>
  void Field(std::string_view name, Ptr<T>& ref) {
    struct Slot final : ReferenceSlot {
      Ptr<T>& r;
      explicit Slot(Ptr<T>& x) : r(x) {}
      Object* Get() const override { return r.get(); }
      bool Set(Object* o) override {
        if (!o) {
          r = nullptr;
          return true;
        }
        if (T* t = dynamic_cast<T*>(o)) {
          r = t;
          return true;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
          if (Component* c = ResolveComponent(o, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; })) {
            r = dynamic_cast<T*>(c);
            return true;
          }
        }
        return false;
      }
      std::string_view ExpectedType() const override { return typeid(T).name(); }
    } slot(ref);
    Reference(name, slot);
  }

  template <class T>
  requires requires { AssetTraits<T>::kind; }
  void Field(std::string_view name, std::shared_ptr<T>& asset) {
    struct Slot final : AssetSlot {
      std::shared_ptr<T>& a;
      explicit Slot(std::shared_ptr<T>& x) : a(x) {}
      std::string_view Kind() const override { return AssetTraits<T>::kind; }
      std::string Path() const override { return a ? AssetTraits<T>::PathOf(*a) : std::string(); }
      bool Load(std::string_view path) override {
        a = AssetTraits<T>::Load(path);
        return a != nullptr;
      }
      void Clear() override { a.reset(); }
      std::shared_ptr<void> Shared() const override { return std::const_pointer_cast<std::remove_const_t<T>>(a); }
      void SetShared(std::shared_ptr<void> p) override { a = std::static_pointer_cast<T>(std::move(p)); }
    } slot(asset);
    Asset(name, slot);
  }

  template <VisitableStruct T>
  void Field(std::string_view name, T& value) {
    struct Slot final : StructSlot {
      T& v;
      explicit Slot(T& x) : v(x) {}
      void Visit(FieldVisitor& visitor) override { v.VisitFields(visitor); }
    } slot(value);
    Struct(name, slot);
  }

  template <VisitableStruct T>
  requires(!requires { AssetTraits<T>::kind; }) void Field(std::string_view name, std::shared_ptr<T>& object) {
    struct Slot final : OwnedSlot {
      std::shared_ptr<T>& p;
      explicit Slot(std::shared_ptr<T>& x) : p(x) {}
      std::shared_ptr<void> Get() const override { return p; }
      const std::type_info& Type() const override { return typeid(T); }
      bool HoldsExactType() const override { return !p || typeid(*p) == typeid(T); }
      void Set(std::shared_ptr<void> o) override { p = std::static_pointer_cast<T>(std::move(o)); }
      std::shared_ptr<void> Create() override {
        p = std::make_shared<T>();
        return p;
      }
      void VisitObject(FieldVisitor& v) override { p->VisitFields(v); }
    } slot(object);
    Owned(name, slot);
  }

  template <class M>
  requires requires(M& m) {
    typename M::key_type;
    typename M::mapped_type;
    m.clear();
    m[typename M::key_type{}];
  } &&(std::is_same_v<typename M::key_type, std::string> ||
       std::is_integral_v<typename M::key_type>)void Field(std::string_view name, M& map) {
    struct Slot final : MapSlot {
      M& m;
      explicit Slot(M& x) : m(x) {}
      std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(m.size());
        for (auto& [k, v] : m) {
          if constexpr (std::is_same_v<typename M::key_type, std::string>) {
            keys.push_back(k);
          } else {
            keys.push_back(std::to_string(k));
          }
        }
        return keys;
      }
      void Clear() override { m.clear(); }
      bool VisitValue(const std::string& key, FieldVisitor& v) override {
        if constexpr (std::is_same_v<typename M::key_type, std::string>) {
          v.Field("", m[key]);
        } else {
          typename M::key_type k{};
          auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
          if (ec != std::errc() || end != key.data() + key.size()) return false;
          v.Field("", m[k]);
        }
        return true;
      }
    } slot(map);
    Map(name, slot);
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    struct Slot final : ListSlot {
      std::vector<T>& l;
      explicit Slot(std::vector<T>& x) : l(x) {}
      std::size_t Size() const override { return l.size(); }
      void Resize(std::size_t n) override { l.resize(n); }
      void VisitElement(std::size_t i, FieldVisitor& v) override {
        if constexpr (std::is_same_v<T, bool>) {
          bool b = l[i];
          v.Field("", b);
          l[i] = b;
        } else {
          v.Field("", l[i]);
        }
      }
    } slot(list);
    List(name, slot);
  }
};

}  // namespace engine
