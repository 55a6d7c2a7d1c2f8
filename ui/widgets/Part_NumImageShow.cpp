/*
 * Splits a number into decimal digits and hands each digit's sprite to an image slot, from left to
 * right. Init decides whether the widget shows at all and passes its own slots to
 * SetNumToSpriteList, which is static and works on any slot list. Slots are activated first,
 * filled next, and the unused tail is hidden last, so a reused widget keeps no digits of an
 * earlier number.
 */
#include "ui/widgets/Part_NumImageShow.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "ui/widgets/WidgetParts.h"

ENGINE_REGISTER_COMPONENT(Part_NumImageShow);

namespace {

void ShowSprite(engine::Image* slot, const std::shared_ptr<engine::Sprite>& sprite) {
  if (!slot) return;
  slot->SetSprite(sprite);
  // The native size comes from the current sprite, so it has to be set after the sprite.
  slot->SetNativeSize();
}

// The digits of `value` (already capped by the slots), most significant first; a negative value
// shows as 0. The leading digit of a value of 10000 or more stays whole (12345 gives 12, 3, 4, 5).
std::size_t DigitsOf(int value, std::array<int, 4>& digits) {
  if (value < 10) {
    digits[0] = std::max(value, 0);
    return 1;
  }
  if (value < 100) {
    digits = {value / 10, value % 10};
    return 2;
  }
  if (value < 1000) {
    // For 507 this gives 507 / 100 = 5, 7 / 10 = 0 and 507 % 10 = 7, so an inner zero keeps its
    // own slot.
    digits = {value / 100, value % 100 / 10, value % 10};
    return 3;
  }
  digits = {value / 1000, value % 1000 / 100, value % 100 / 10, value % 10};
  return 4;
}

}  // namespace

void Part_NumImageShow::VisitFields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::VisitFields(v);
  v.Field("m_ImageNumList", m_ImageNumList);
}

void Part_NumImageShow::SetNumToSpriteList(int numValue, const ImageList* numImageList, const SpriteList* numSpriteList,
                                           bool isFirstIs10) {
  if (!numSpriteList || !numImageList) {
    TDebug::LogError("numSpriteList == null || numImageList == null");
    return;
  }
  const ImageList& slots = *numImageList;
  const SpriteList& sprites = *numSpriteList;
  if (sprites.empty()) {
    // No sprite to show any digit with: nothing is shown rather than slots with stale digits.
    TDebug::LogError("numSpriteList is empty");
    for (const auto& slot : slots) widget_parts::Show(slot.get(), false);
    return;
  }
  // Slots hidden by an earlier, shorter number have to come back before they are filled.
  for (const auto& slot : slots) widget_parts::Show(slot.get(), true);

  const std::size_t last = sprites.size() - 1;
  std::size_t next = 0;  // the next slot to fill
  // The lead sprite needs index 10, hence at least 11 sprites; with fewer, the digits start in the
  // first slot. The check for empty slots also keeps the subtraction below from wrapping around.
  if (isFirstIs10 && sprites.size() >= 11 && !slots.empty()) ShowSprite(slots[next++].get(), sprites[10]);
  const std::size_t room = slots.size() - next;
  if (room > 0) {
    int value = numValue;
    // The cap makes the digit count fit the room. With four slots and a lead, room is 3, so 1234
    // becomes 999 and fills the last three slots.
    if (room < 4) value = std::min(value, room == 1 ? 9 : room == 2 ? 99 : 999);
    std::array<int, 4> digits{};
    const std::size_t count = DigitsOf(value, digits);
    for (std::size_t i = 0; i < count; ++i)
      ShowSprite(slots[next++].get(), sprites[std::min(static_cast<std::size_t>(digits[i]), last)]);
  }
  for (std::size_t i = next; i < slots.size(); ++i) widget_parts::Show(slots[i].get(), false);
}

void Part_NumImageShow::HideDigits() {
  for (const auto& slot : m_ImageNumList) widget_parts::Show(slot.get(), false);
}

void Part_NumImageShow::Init(std::shared_ptr<engine::Sprite> one) {
  if (m_ImageNumList.empty()) return;
  HideDigits();
  engine::Image* first = m_ImageNumList.front().get();
  widget_parts::Show(first, true);
  ShowSprite(first, one);
}

void Part_NumImageShow::Init(const SpriteList* numSprite, int num, bool isFirst10) {
  // SetNumToSpriteList itself would draw a negative number as 0; this check turns it into a hidden
  // widget instead. The next call with zero or more activates the widget again.
  if (num < 0) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  SetNumToSpriteList(num, &m_ImageNumList, numSprite, isFirst10);
}
