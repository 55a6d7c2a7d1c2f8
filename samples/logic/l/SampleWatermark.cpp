#include "SampleWatermark.h"

#include <string>
#include <vector>

#include "engine/app/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "watermark/InvisibleWatermarkRenderer.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

namespace sample {

using Orvane::WaterMark::InvisibleWatermarkRenderer;

InvisibleWatermarkRenderer* AttachWatermark(engine::Camera& camera) {
  auto* renderer = camera.GetComponent<InvisibleWatermarkRenderer>();
  // The renderer is the camera's post-process effect by itself.
  if (!renderer) renderer = camera.gameObject()->AddComponent<InvisibleWatermarkRenderer>();
  renderer->SetVerboseLog(false);  // the sample's log keeps to its entry line
  const std::string secret = engine::PlayerPrefs::GetString(kWatermarkSecretPref, kDefaultWatermarkSecret);
  const std::vector<std::uint8_t> key(secret.begin(), secret.end());
  const auto tag =
      Orvane::WaterMark::WatermarkPayloadAuth::Generate(key, kWatermarkVersion, kWatermarkFlags, kWatermarkRecordId);
  const Orvane::WaterMark::WatermarkPayload payload(kWatermarkVersion, kWatermarkFlags, kWatermarkRecordId, tag);
  renderer->SetPayload(payload.ToBytes());
  return renderer;
}

}  // namespace sample
