#include "SampleWatermark.h"

#include <string>
#include <vector>

#include "engine/app/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "watermark/InvisibleWatermarkRenderer.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

namespace sample {

using Orvane::WaterMark::InvisibleWatermarkRenderer;

InvisibleWatermarkRenderer* AttachWatermark(engine::Camera& camera) {
  auto* renderer = camera.GetComponent<InvisibleWatermarkRenderer>();
  if (!renderer) {
    renderer = camera.gameObject()->AddComponent<InvisibleWatermarkRenderer>();
    // The pass outlives nothing it points at: a removed or disabled renderer lets frames through.
    camera.AddPostProcess([alive = engine::Ptr<InvisibleWatermarkRenderer>(renderer)](
                              engine::RenderTexture& source, engine::RenderTexture& destination) {
      if (alive && alive->isActiveAndEnabled())
        alive->OnRenderImage(source, destination);
      else
        engine::Graphics::Blit(source, destination);
    });
  }
  renderer->SetVerboseLog(false);  // the sample's log keeps to its entry line
  const std::string secret = engine::PlayerPrefs::GetString(kWatermarkSecretPref, kDefaultWatermarkSecret);
  const std::vector<std::uint8_t> key(secret.begin(), secret.end());
  const auto tag = Orvane::WaterMark::WatermarkPayloadAuth::Generate(key, kWatermarkVersion, kWatermarkFlags,
                                                                     kWatermarkRecordId);
  const Orvane::WaterMark::WatermarkPayload payload(kWatermarkVersion, kWatermarkFlags, kWatermarkRecordId, tag);
  renderer->SetPayload(payload.ToBytes());
  return renderer;
}

}  // namespace sample
