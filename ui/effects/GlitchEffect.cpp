/*
 * A timed coroutine raises mIntensity and returns it to 0, and the render callback uses the
 * material just while the value is non-zero.
 */
#include "ui/effects/GlitchEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(GlitchEffect);

void GlitchEffect::VisitFields(engine::FieldVisitor& v) {
  v.Field("GlitchMaterial", GlitchMaterial);
  v.Field("Intensity", Intensity);
}

void GlitchEffect::OnDisable() {
  if (mIEnumerator.isValid()) StopCoroutine(mIEnumerator);
  mIEnumerator = {};
  mIntensity = 0;
}

void GlitchEffect::ShowGlitchEffect(int durationMs) {
  // The earlier timer has to stop first, or its end would cut the new interval short: with 1000 ms
  // calls at 0 and 600, the glitch would vanish at 1000 instead of 1600.
  if (mIEnumerator.isValid()) StopCoroutine(mIEnumerator);
  mIEnumerator = StartCoroutine(SetEnable(durationMs));
}

engine::Routine GlitchEffect::SetEnable(int durationMs) {
  mIntensity = Intensity;
  co_await engine::WaitForSeconds{static_cast<float>(durationMs) / 1000.0f};
  mIntensity = 0;
}

void GlitchEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (mIntensity == 0 || !GlitchMaterial) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  GlitchMaterial->SetFloat("_Intensity", mIntensity);
  engine::Graphics::Blit(source, destination, *GlitchMaterial);
}
