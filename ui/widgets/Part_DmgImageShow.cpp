/*
 * Puts a prefix image in front of the base's digit images and recentres the row after each change.
 * Both Init overloads first settle which images are active and then call FreshPos, because the
 * centring counts active images only.
 */
#include "ui/widgets/Part_DmgImageShow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/WidgetParts.h"

static const bool kPart_DmgImageShowRegistered =
    engine::ComponentRegistry::Register<Part_DmgImageShow>("Part_DmgImageShow", {"Part_NumImageShow"});

namespace {

void MoveX(engine::Image* image, float dx) {
  if (!image) return;
  engine::Transform* t = image->transform();
  engine::Vector3 p = t->localPosition();
  p.x -= dx;
  t->SetLocalPosition(p);
}

}  // namespace

void Part_DmgImageShow::VisitFields(engine::FieldVisitor& v) {
  Part_NumImageShow::VisitFields(v);
  v.Field("m_Image_PreText", m_Image_PreText);
}

void Part_DmgImageShow::Init(std::shared_ptr<engine::Sprite> one) {
  HideDigits();
  if (engine::Image* prefix = m_Image_PreText.get()) {
    widget_parts::Show(prefix, true);
    prefix->SetSprite(std::move(one));
    prefix->SetNativeSize();
  }
  FreshPos();
}

void Part_DmgImageShow::Init(const SpriteList* numSprite, int num, bool isFirst10,
                             std::shared_ptr<engine::Sprite> preSp) {
  // The one-argument Init also hides the digits and centres the prefix alone; the base call below
  // then activates the digits it needs, so the row has to be centred again.
  if (preSp)
    Init(std::move(preSp));
  else
    widget_parts::Show(m_Image_PreText.get(), false);
  Part_NumImageShow::Init(numSprite, num, isFirst10);
  FreshPos();
}

void Part_DmgImageShow::FreshPos() {
  float sum = 0;
  int shown = 0;
  auto count = [&](engine::Image* image) {
    if (!image || !image->gameObject()->activeSelf()) return;
    sum += image->transform()->localPosition().x;
    ++shown;
  };
  for (const auto& slot : m_ImageNumList) count(slot.get());
  count(m_Image_PreText.get());
  if (shown == 0) return;
  // Images at x = 0, 30 and 60 have the mean 30 and end at -30, 0 and 30. A second call finds the
  // mean 0 and moves nothing.
  const float mean = sum / static_cast<float>(shown);
  // Hidden slots move too, which keeps the spacing between all slots intact for a later, longer
  // number.
  for (const auto& slot : m_ImageNumList) MoveX(slot.get(), mean);
  MoveX(m_Image_PreText.get(), mean);
}
