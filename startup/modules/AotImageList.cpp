#include "startup/modules/AotImageList.h"

const std::vector<std::string_view>& AotImageNames() {
  static const std::vector<std::string_view> names = {
#include "startup/AotImageNames.inc"
  };
  return names;
}
