#pragma once
// Timed full-screen glitch on a camera: ShowGlitchEffect shows GlitchMaterial at Intensity for a
// number of milliseconds of scaled time; a new call restarts the interval.
#include <memory>
#include <string_view>

#include "engine/loop/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

class GlitchEffect : public engine::MonoBehaviour, public engine::IPostProcessEffect {
 public:
  std::string_view TypeName() const override { return "GlitchEffect"; }
  void VisitFields(engine::FieldVisitor& v) override;
  // The interval under way ends here: its routine is stopped and the intensity drops to 0, so
  // the glitch is not left showing when the component comes back.
  void OnDisable() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  void ShowGlitchEffect(int durationMs);
  engine::Routine SetEnable(int durationMs);

  std::shared_ptr<engine::Material> GlitchMaterial;
  float Intensity = 0.5f;

  // The intensity the next frame is drawn with (0 while idle).
  float currentIntensity() const { return mIntensity; }

 private:
  float mIntensity = 0;
  engine::Coroutine mIEnumerator;
};
