#pragma once
// Text as the binary layouts store it: well-formed UTF-8.
#include <string>
#include <string_view>

#include "core/util/TextEncoding.h"

// The bytes as they are when they are well-formed UTF-8; otherwise every invalid sequence becomes
// U+FFFD, as decoding UTF-8 text does.
inline std::string ValidUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Utf16ToUtf8(Utf8ToUtf16(bytes));
}
