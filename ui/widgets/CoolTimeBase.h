#pragma once
// A cooldown overlay: a filled image over the remaining share and the remaining count as text,
// shown while the count is above zero; the black state freezes it at a full fill without text.
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CoolTimeBase : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "CoolTimeBase"; }
  void VisitFields(engine::FieldVisitor& v) override;

  // Shows `cur` of `max` and answers whether the cooldown is over (cur <= 0); while black, answers
  // false and keeps the values it had.
  bool Fresh(int cur, int max);
  void SetBlack(bool setBlack);

  engine::Ptr<engine::Image> m_CoolImage;
  engine::Ptr<engine::Text> m_CoolText;

 private:
  int m_cur = 0;
  int m_max = 0;
  bool m_setBlack = false;
};
