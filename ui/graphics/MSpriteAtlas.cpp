/*
 * Answers sprite lookups by name from the serialized list. The lookups share one lazily built map,
 * and the main sprite is captured in the same step, so list edits made after the first lookup do
 * not show.
 */
#include "ui/graphics/MSpriteAtlas.h"

#include "core/log/TDebug.h"

ENGINE_REGISTER_DATA_ASSET(MSpriteAtlas);

void MSpriteAtlas::VisitFields(engine::FieldVisitor& v) {
  v.Field("Texture", Texture);
  v.Field("SpriteList", SpriteList);
}

void MSpriteAtlas::InitDict() {
  // Taken from the list because an unordered map does not remember which entry came first.
  mainSprite_ = SpriteList.empty() ? nullptr : SpriteList.front().Sp;
  mSpriteDict = BuildSpriteNameMap(SpriteList);
}

std::shared_ptr<engine::Sprite> MSpriteAtlas::GetSprite(std::string_view keyStr, bool isLogError) {
  std::shared_ptr<engine::Sprite> sprite;
  TryGetSprite(keyStr, sprite, isLogError);
  return sprite;
}

bool MSpriteAtlas::TryGetSprite(std::string_view keyStr, std::shared_ptr<engine::Sprite>& sprite, bool isLogError) {
  if (!mSpriteDict) InitDict();
  // A listed name whose sprite is null still counts as found: true is returned and nothing is
  // logged.
  if (auto it = mSpriteDict->find(keyStr); it != mSpriteDict->end()) {
    sprite = it->second;
    return true;
  }
  sprite = nullptr;
  if (isLogError) TDebug::LogError(ObjectText("没有此sprite: " + std::string(keyStr)));
  return false;
}

std::shared_ptr<engine::Sprite> MSpriteAtlas::GetMainSprite() {
  if (!mSpriteDict) InitDict();
  return mSpriteDict->empty() ? nullptr : mainSprite_;
}
