#pragma once
// A data asset that maps single characters (UTF-16 code units: digits, signs) to sprites, for
// numbers drawn with sprite digits.
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/DataAsset.h"

class NumSpriteAtlas : public engine::DataAsset {
 public:
  static constexpr const char* kTypeName = "NumSpriteAtlas";

  struct SpriteData {
    // One code unit; in an asset file a string of exactly one character.
    char16_t Name = 0;
    std::shared_ptr<engine::Sprite> Sp;

    SpriteData() = default;
    SpriteData(char16_t name, std::shared_ptr<engine::Sprite> sp) : Name(name), Sp(std::move(sp)) {}
    void VisitFields(engine::FieldVisitor& v) {
      v.Field("Name", Name);
      v.Field("Sp", Sp);
    }
  };

  std::string_view TypeName() const override { return kTypeName; }
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<SpriteData> SpriteList;

  // False and a null sprite on a miss, with one error logged unless `isLogError` is false.
  bool TryGetSprite(char16_t keyStr, std::shared_ptr<engine::Sprite>& sprite, bool isLogError = true);

 private:
  // Built from SpriteList at the first lookup and never again; a later duplicate wins.
  void InitDict();

  std::optional<std::unordered_map<char16_t, std::shared_ptr<engine::Sprite>>> mSpriteDict;
};
