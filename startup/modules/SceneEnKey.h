#pragma once
// The two key components of the first scene's "SceneEnKey" object: editor-set integer pieces of
// the module key, copied into per-class statics at start-up.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MonoBehaviour.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"

// Shared layout; each derived class has its own set of statics.
template <class Derived>
class SceneEnKeyBase : public engine::MonoBehaviour {
 public:
  std::int32_t SceneKey1 = 0;
  std::int32_t SceneKey2 = 0;
  std::int32_t SceneKey3 = 0;
  std::int32_t SceneKey4 = 0;
  std::vector<std::int32_t> SceneKeyList;

  static inline std::int32_t StaticSceneKey1 = 0;
  static inline std::int32_t StaticSceneKey2 = 0;
  static inline std::int32_t StaticSceneKey3 = 0;
  static inline std::int32_t StaticSceneKey4 = 0;
  std::vector<std::int32_t> StaticSceneKeyList;

  void Init() {
    EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
    EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
    StaticSceneKey1 = SceneKey1;
    StaticSceneKey2 = SceneKey2;
    StaticSceneKey3 = SceneKey3;
    StaticSceneKey4 = SceneKey4;
    if (StaticSceneKeyList.empty()) StaticSceneKeyList.assign(SceneKeyList.begin(), SceneKeyList.end());
  }

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("SceneKey1", SceneKey1);
    v.Field("SceneKey2", SceneKey2);
    v.Field("SceneKey3", SceneKey3);
    v.Field("SceneKey4", SceneKey4);
    v.Field("SceneKeyList", SceneKeyList);
  }
};

class SceneEnKey : public SceneEnKeyBase<SceneEnKey> {
 public:
  std::string_view TypeName() const override { return "SceneEnKey"; }
};

class SceneEnKey2 : public SceneEnKeyBase<SceneEnKey2> {
 public:
  std::string_view TypeName() const override { return "SceneEnKey2"; }
};
