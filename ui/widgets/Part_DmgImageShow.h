#pragma once
// A digit-image number with a prefix image (a damage sign, say), centred on its parent's origin.
#include <memory>
#include <string_view>

#include "ui/widgets/Part_NumImageShow.h"

// The four-argument Init hides the base's three-argument one on purpose: a call with three
// arguments on this widget is a call without a prefix, which hides the prefix image.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
class Part_DmgImageShow : public Part_NumImageShow {
 public:
  std::string_view TypeName() const override { return "Part_DmgImageShow"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Only the prefix, showing `one`, centred.
  void Init(std::shared_ptr<engine::Sprite> one) override;
  // The prefix `preSp` (hidden when null), then the number as the base shows it, centred.
  void Init(const SpriteList* numSprite, int num, bool isFirst10, std::shared_ptr<engine::Sprite> preSp = nullptr);
  // Moves the digit images and the prefix along x so that the shown ones centre on the origin.
  void FreshPos();

  engine::Ptr<engine::Image> m_Image_PreText;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
