#pragma once
// Stamps every frame of a camera with the sample's watermark record.
#include <cstdint>
#include <string_view>

namespace engine {
class Camera;
}
namespace Orvane::WaterMark {
class InvisibleWatermarkRenderer;
}

namespace sample {

// The record the sample's frames carry (a real game takes it from its server, with the tag).
inline constexpr std::uint64_t kWatermarkRecordId = 0x0053414D504C4531ull;
inline constexpr std::uint8_t kWatermarkVersion = 1;
inline constexpr std::uint8_t kWatermarkFlags = 0;
// The tag key is a setting: the preference below, with this default.
inline constexpr std::string_view kWatermarkSecretPref = "SampleWatermarkSecret";
inline constexpr std::string_view kDefaultWatermarkSecret = "orvane-sample-watermark-secret";

// The camera's renderer (added once, run as the camera's post-process), with the record installed.
Orvane::WaterMark::InvisibleWatermarkRenderer* AttachWatermark(engine::Camera& camera);

}  // namespace sample
