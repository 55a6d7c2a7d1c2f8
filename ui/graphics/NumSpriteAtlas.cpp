/*
 * Finds sprites by single UTF-16 code unit in a map that the first lookup builds from the
 * serialized list.
 */
#include "ui/graphics/NumSpriteAtlas.h"

#include "core/log/TDebug.h"
#include "engine/base/Utf16Unit.h"

ENGINE_REGISTER_DATA_ASSET(NumSpriteAtlas);

void NumSpriteAtlas::VisitFields(engine::FieldVisitor& v) { v.Field("SpriteList", SpriteList); }

void NumSpriteAtlas::InitDict() {
  std::unordered_map<char16_t, std::shared_ptr<engine::Sprite>> dict;
  dict.reserve(SpriteList.size());
  // Assignment overwrites silently: entries '1' with A, then '1' with B, leave B.
  for (const SpriteData& entry : SpriteList) dict[entry.Name] = entry.Sp;
  mSpriteDict = std::move(dict);
}

bool NumSpriteAtlas::TryGetSprite(char16_t keyStr, std::shared_ptr<engine::Sprite>& sprite, bool isLogError) {
  if (!mSpriteDict) InitDict();
  if (auto it = mSpriteDict->find(keyStr); it != mSpriteDict->end()) {
    // This can be null when the entry has no sprite, so true only means the character is listed.
    sprite = it->second;
    return true;
  }
  sprite = nullptr;
  if (isLogError) TDebug::LogError(ObjectText("没有此sprite: " + engine::Utf16UnitToUtf8(keyStr)));
  return false;
}
