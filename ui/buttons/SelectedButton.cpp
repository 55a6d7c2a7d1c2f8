/*
 * Turns one flag into a look: SetIsSelected picks the selected or the unselected half of each
 * configured pair and applies it to the target image, the transform and the label. Scale and font
 * pairs with equal halves leave their property alone, while equal sizes select the native size
 * instead.
 */
#include "ui/buttons/SelectedButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

static const bool kSelectedButtonRegistered =
    engine::ComponentRegistry::Register<SelectedButton>("SelectedButton", {"TextButton", "Button", "Selectable"});

namespace {
// The limit applies to the squared distance, so it means about 1e-5 in length: {1, 1} against
// {1.1, 1} gives about 0.01 and differs.
bool Differ(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() >= 1e-10f; }
}  // namespace

void SelectedButton::VisitFields(engine::FieldVisitor& v) {
  TextButton::VisitFields(v);
  v.Field("SelectedSprite", SelectedSprite);
  v.Field("UnSelectedSprite", UnSelectedSprite);
  v.Field("SelectedScale", SelectedScale);
  v.Field("UnSelectedScale", UnSelectedScale);
  v.Field("SelectedFontSize", SelectedFontSize);
  v.Field("UnSelectedFontSize", UnSelectedFontSize);
  v.Field("SelectedSize", SelectedSize);
  v.Field("UnSelectedSize", UnSelectedSize);
  v.Field("DontSetNativeSize", DontSetNativeSize);
}

void SelectedButton::SetIsSelected(bool value) {
  _isSelected = value;
  // Without a target image there is no sprite to swap and no native size to take.
  engine::Image* target = image();
  // Both sprites must be set; with just one, the image keeps its sprite in either state.
  if (target && SelectedSprite && UnSelectedSprite) target->SetSprite(value ? SelectedSprite : UnSelectedSprite);
  SetEnabled(!value);
  if (Differ(SelectedScale, UnSelectedScale)) {
    const engine::Vector2 s = value ? SelectedScale : UnSelectedScale;
    transform()->SetLocalScale({s.x, s.y, 0});
  }
  // This comes after the sprite swap so that the native size is that of the sprite now shown.
  if (!Differ(SelectedSize, UnSelectedSize)) {
    if (target && !DontSetNativeSize) target->SetNativeSize();
  } else if (engine::RectTransform* rt = gameObject()->rectTransform()) {
    rt->SetSizeDelta(value ? SelectedSize : UnSelectedSize);
  }
  if (SelectedFontSize != UnSelectedFontSize)
    if (engine::Text* label = TextBtn.get()) label->SetFontSize(value ? SelectedFontSize : UnSelectedFontSize);
}
