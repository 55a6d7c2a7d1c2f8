/*
 * Looks up sprites by name in a map built on first use, together with the main sprite, from the
 * serialized list.
 */
#include "ui/graphics/SpritePrefab.h"

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SpritePrefab);

void SpritePrefab::VisitFields(engine::FieldVisitor& v) { v.Field("SpriteList", SpriteList); }

void SpritePrefab::InitDict() {
  // The front entry can't be a later duplicate, so the map holds this same sprite under its name.
  mainSprite_ = SpriteList.empty() ? nullptr : SpriteList.front().Sp;
  mSpriteDict = BuildSpriteNameMap(SpriteList);
}

std::shared_ptr<engine::Sprite> SpritePrefab::GetSprite(std::string_view keyStr, bool isLogError) {
  if (!mSpriteDict) InitDict();
  // A listed name with a null sprite returns null here without a log.
  if (auto it = mSpriteDict->find(keyStr); it != mSpriteDict->end()) return it->second;
  if (isLogError) TDebug::LogError(ObjectText("没有此sprite" + std::string(keyStr)));
  return nullptr;
}

std::shared_ptr<engine::Sprite> SpritePrefab::GetMainSprite() {
  if (!mSpriteDict) InitDict();
  return mSpriteDict->empty() ? nullptr : mainSprite_;
}
