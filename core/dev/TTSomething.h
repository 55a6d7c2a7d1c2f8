#pragma once
// A developer test component that does nothing, with its nested enumeration.
#include <cstdint>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class TTSomething : public engine::MonoBehaviour {
 public:
  enum class SomethingEnum : std::int32_t {
    ChuShi = 0,
    Qiang = 1,
    Jian = 2,
    Dao = 3,
    Wuqi = 4,
    FangJu = 5,
    YingYu = 6,
    ShanZi = 7,
    ZhanShi = 8,
    YingY = 9,
    Goods = 10,
  };

  std::string_view TypeName() const override { return "TTSomething"; }
  void Start() override {}
  void HandleInt() {}
};
