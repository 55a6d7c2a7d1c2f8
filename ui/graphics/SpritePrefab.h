#pragma once
// A component that maps names to sprites, filled in the editor as a list; the list order is the
// frame order of flip-book animations and its first entry is the main sprite.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/MonoBehaviour.h"
#include "ui/graphics/SpriteNameMap.h"

class SpritePrefab : public engine::MonoBehaviour {
 public:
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

  std::string_view TypeName() const override { return "SpritePrefab"; }
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<SpriteData> SpriteList;
  // Carried for the table's users; the table does not read it.
  std::shared_ptr<engine::Material> Mat;

  // Null on a miss, with one error logged unless `isLogError` is false.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view keyStr, bool isLogError = true);
  std::shared_ptr<engine::Sprite> GetMainSprite();

 private:
  // Built from SpriteList at the first lookup and never again.
  void InitDict();

  std::optional<SpriteNameMap> mSpriteDict;
  std::shared_ptr<engine::Sprite> mainSprite_;
};
