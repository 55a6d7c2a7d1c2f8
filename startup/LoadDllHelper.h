#pragma once
// Fetches the logic modules for the loader; here, the module key it deciphers them with.
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"

class LoadDllHelper : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "LoadDllHelper"; }

  // The first `length` characters of the remapped client key. Empty, with an error logged, when
  // the key pieces are missing or the base text is shorter than `length`: callers treat an empty
  // key as a failure. The key itself is never logged.
  static std::u16string GetDllEnKey(int length);
};
