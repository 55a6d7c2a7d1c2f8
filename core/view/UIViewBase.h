#pragma once
// Views whose controls are bound by name in the editor: UIViewBase serves bound objects by name
// as the requested type; ValueViewBase serves named text values with typed getters.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "core/util/TypeNames.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

// What a binding holds: a scene object or component (watched, not owned), or an asset (owned).
class BoundObject {
 public:
  BoundObject() = default;
  BoundObject(engine::Object* object) : object_(object) {}  // NOLINT: implicit like a reference
  BoundObject(std::shared_ptr<engine::Sprite> sprite) : sprite_(std::move(sprite)) {}               // NOLINT
  BoundObject(std::shared_ptr<engine::Mesh> mesh) : object_(mesh.get()), mesh_(std::move(mesh)) {}  // NOLINT

  engine::Object* object() const { return object_.get(); }
  engine::Sprite* sprite() const { return sprite_.get(); }
  bool isNull() const { return !object() && !sprite(); }

  engine::Ptr<engine::Object>& objectRef() { return object_; }
  std::shared_ptr<engine::Sprite>& spriteRef() { return sprite_; }

 private:
  engine::Ptr<engine::Object> object_;
  std::shared_ptr<engine::Sprite> sprite_;
  std::shared_ptr<engine::Mesh> mesh_;
};

class ViewBindItem {
 public:
  ViewBindItem() = default;
  ViewBindItem(std::string name, BoundObject obj) : Name(std::move(name)), Obj(std::move(obj)) {}
  // Scene files give "Obj" as an object reference, or "ObjSprite" as a sprite asset path.
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Obj", Obj.objectRef());
    v.Field("ObjSprite", Obj.spriteRef());
    v.Field("Desc", Desc);
  }

  std::string Name;
  BoundObject Obj;
  std::string Desc;
};

class UIViewBase : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "UIViewBase"; }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("ObjList", ObjList);
    v.Field("ObjCount", ObjCount);
  }

  std::vector<ViewBindItem> ObjList;
  int ObjCount = 0;

  // The bound object as T (a pointer, null on failure; failures are logged, never thrown).
  template <class T>
  T* GetCommon(const std::string& nameKey);
  // Built on first use; the caller may add entries, which later lookups see.
  std::unordered_map<std::string, BoundObject>& GetObjDict() {
    if (!mObjDic) InitObjDic();
    return *mObjDic;
  }
  bool IsObjExsit(const std::string& nameKey) { return GetObjDict().contains(nameKey); }

 private:
  void InitObjDic();
  template <class T>
  T* CastError(const std::string& nameKey) {
    TDebug::LogError(
        StringFormat::Format("强制转换错误,name:{0}| type:{1}", {nameKey, core_detail::ShortTypeName(typeid(T))}));
    return nullptr;
  }
  std::optional<std::unordered_map<std::string, BoundObject>> mObjDic;
};

template <class T>
T* UIViewBase::GetCommon(const std::string& nameKey) {
  auto& dict = GetObjDict();
  auto it = dict.find(nameKey);
  if (it == dict.end()) {
    TDebug::LogError(StringFormat::Format("没有绑定此物体:[{0}]", {nameKey}));
    return nullptr;
  }
  const BoundObject& bound = it->second;
  engine::Object* obj = bound.object();
  auto* go = dynamic_cast<engine::GameObject*>(obj);
  if constexpr (std::is_same_v<T, engine::Transform>) {
    if (!go) return CastError<T>(nameKey);
    return go->transform();
  } else if constexpr (std::is_same_v<T, engine::RectTransform>) {
    if (!go || !go->rectTransform()) return CastError<T>(nameKey);
    return go->rectTransform();
  } else if constexpr (std::is_same_v<T, engine::GameObject>) {
    if (bound.isNull()) return nullptr;
    return go ? go : CastError<T>(nameKey);
  } else if constexpr (std::is_same_v<T, engine::Sprite>) {
    if (bound.sprite()) return bound.sprite();
    return bound.isNull() ? nullptr : CastError<T>(nameKey);
  } else if constexpr (std::is_base_of_v<engine::Component, T>) {
    if (!go) return CastError<T>(nameKey);
    return go->GetComponent<T>();
  } else {
    // Meshes and any other engine object: the bound object itself, when it is one.
    if (bound.isNull()) return nullptr;
    if (T* t = dynamic_cast<T*>(obj)) return t;
    return CastError<T>(nameKey);
  }
}

class ViewValueItem {
 public:
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Val", Val);
  }
  std::string Name;
  std::string Val;
};

class ValueViewBase : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "ValueViewBase"; }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("ObjList", ObjList);
    v.Field("ObjCount", ObjCount);
  }

  std::vector<ViewValueItem> ObjList;
  int ObjCount = 0;

  int Getint(const std::string& nameKey);
  float Getfloat(const std::string& nameKey);
  std::string Getstring(const std::string& nameKey);
  bool Getbool(const std::string& nameKey);

  // Number parsing as the platform's standard parsers do it: surrounding white space and a sign
  // allowed; floats also take a decimal point, an exponent and group separators.
  static bool TryParseInt(std::string_view text, int& out);
  static bool TryParseFloat(std::string_view text, float& out);

 private:
  void InitObjDic();
  const std::string* Find(const std::string& nameKey);
  std::optional<std::unordered_map<std::string, std::string>> mObjDic;
};
