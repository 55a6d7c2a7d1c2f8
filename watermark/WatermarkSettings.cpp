#include "watermark/WatermarkSettings.h"

namespace Orvane::WaterMark {

namespace {
// The one place that holds the built-in carrier key (see docs/design.md, "Watermark").
constexpr std::string_view kDefaultCarrierKey = "Orvane-WaterMark-Carrier-v1";
}  // namespace

std::string_view WatermarkSettings::DefaultCarrierKey() noexcept { return kDefaultCarrierKey; }

}  // namespace Orvane::WaterMark
