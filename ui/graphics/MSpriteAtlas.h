#pragma once
// A data asset that maps names to sprites cut from one texture, filled in the editor as a list.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/DataAsset.h"
#include "ui/graphics/SpriteNameMap.h"

class MSpriteAtlas : public engine::DataAsset {
 public:
  static constexpr const char* kTypeName = "MSpriteAtlas";

  struct SpriteData {
    std::string Name;
    std::shared_ptr<engine::Sprite> Sp;

    SpriteData() = default;
    SpriteData(std::string name, std::shared_ptr<engine::Sprite> sp) : Name(std::move(name)), Sp(std::move(sp)) {}
    void VisitFields(engine::FieldVisitor& v) {
      v.Field("Name", Name);
      v.Field("Sp", Sp);
    }
  };

  std::string_view TypeName() const override { return kTypeName; }
  void VisitFields(engine::FieldVisitor& v) override;

  // The texture the sprites are cut from and their material, for the table's users.
  std::shared_ptr<engine::Texture2D> Texture;
  std::shared_ptr<engine::Material> Mat;
  std::vector<SpriteData> SpriteList;

  // Null on a miss, with one error logged unless `isLogError` is false.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view keyStr, bool isLogError = true);
  bool TryGetSprite(std::string_view keyStr, std::shared_ptr<engine::Sprite>& sprite, bool isLogError = true);
  std::shared_ptr<engine::Sprite> GetMainSprite();

 private:
  // Built from SpriteList at the first lookup and never again.
  void InitDict();

  std::optional<SpriteNameMap> mSpriteDict;
  std::shared_ptr<engine::Sprite> mainSprite_;
};
