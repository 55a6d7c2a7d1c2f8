#include "watermark/WatermarkDetectionResult.h"

namespace Orvane::WaterMark {

std::string_view ToString(WatermarkDetectionStatusEnum status) noexcept {
  switch (status) {
    case WatermarkDetectionStatusEnum::Confirmed:
      return "Confirmed";
    case WatermarkDetectionStatusEnum::Probable:
      return "Probable";
    case WatermarkDetectionStatusEnum::NotDetected:
      return "NotDetected";
  }
  return "NotDetected";
}

std::string WatermarkDetectionResult::RecordIdHex() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text(16, '0');
  for (int i = 0; i < 16; ++i) text[static_cast<std::size_t>(i)] = digits[(RecordId >> (60 - 4 * i)) & 0xFu];
  return text;
}

}  // namespace Orvane::WaterMark
