#pragma once
// A number shown as digit images: the slots of `m_ImageNumList`, left to right, take the sprites
// of the digits from a sprite list (digits 0 to 9 at indices 0 to 9, an optional lead sprite at
// index 10), each at its native size.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Image.h"

class Part_NumImageShow : public engine::MonoBehaviour {
 public:
  using ImageList = std::vector<engine::Ptr<engine::Image>>;
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  std::string_view TypeName() const override { return "Part_NumImageShow"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Shows `numValue` in the slots (a null list stands for an absent one). With `isFirstIs10` and
  // a lead sprite the first slot shows the lead and the digits follow. Fewer than four digit slots
  // cap the number at 9, 99 or 999; slots after the last digit are hidden; sprite indices are
  // clamped into the list. An empty sprite list logs an error and hides every slot.
  static void SetNumToSpriteList(int numValue, const ImageList* numImageList, const SpriteList* numSpriteList,
                                 bool isFirstIs10);

  // Only the first slot, showing `one`; nothing without slots.
  virtual void Init(std::shared_ptr<engine::Sprite> one);
  // A negative `num` hides the whole widget; otherwise shows it with `num`.
  virtual void Init(const SpriteList* numSprite, int num, bool isFirst10);

  ImageList m_ImageNumList;

 protected:
  void HideDigits();
};
