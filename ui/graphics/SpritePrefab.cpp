#include "ui/graphics/SpritePrefab.h"

#include "core/log/TDebug.h"
#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SpritePrefab);

void SpritePrefab::VisitFields(engine::FieldVisitor& v) { v.Field("SpriteList", SpriteList); }

void SpritePrefab::InitDict() {
  SpriteNameMap dict;
  dict.reserve(SpriteList.size());
  for (const SpriteData& entry : SpriteList) {
    if (dict.contains(entry.Name)) {
      engine::Debug::LogError(std::string(kDuplicateSpriteName) + entry.Name);
      continue;
    }
    dict.emplace(entry.Name, entry.Sp);
  }
  mainSprite_ = SpriteList.empty() ? nullptr : SpriteList.front().Sp;
  mSpriteDict = std::move(dict);
}

std::shared_ptr<engine::Sprite> SpritePrefab::GetSprite(std::string_view keyStr, bool isLogError) {
  if (!mSpriteDict) InitDict();
  if (auto it = mSpriteDict->find(keyStr); it != mSpriteDict->end()) return it->second;
  if (isLogError) TDebug::LogError(ObjectText("没有此sprite" + std::string(keyStr)));
  return nullptr;
}

std::shared_ptr<engine::Sprite> SpritePrefab::GetMainSprite() {
  if (!mSpriteDict) InitDict();
  return mSpriteDict->empty() ? nullptr : mainSprite_;
}
