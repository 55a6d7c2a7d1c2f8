/*
 * A coroutine moves PointY frame by frame while the render callback hands the current value to the
 * material. Play replaces a running animation, and EnablePlay makes each enable call it. Without a
 * material the image is copied through unchanged, though the animation still runs to its end.
 */
#include "ui/effects/EyeBlinkEffect.h"

#include "engine/loop/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(EyeBlinkEffect);

namespace {
constexpr std::string_view kLineWidth = "_lineWidth";
constexpr std::string_view kWaveScale = "_waveScale";
constexpr std::string_view kPointY = "_pointY";
}  // namespace

void EyeBlinkEffect::VisitFields(engine::FieldVisitor& v) {
  v.Field("_Material", _Material);
  v.Field("WaveScale", WaveScale);
  v.Field("LineWidth", LineWidth);
  v.Field("PointY", PointY);
  v.Field("EnablePlay", EnablePlay);
  v.Field("DurationTime", DurationTime);
  v.Field("AniCur", AniCur);
  v.Field("AniValue", AniValue);
}

void EyeBlinkEffect::OnEnable() {
  if (EnablePlay) Play();
}

void EyeBlinkEffect::OnDisable() {
  if (doBlinkAniCor.isValid()) StopCoroutine(doBlinkAniCor);
  doBlinkAniCor = {};
}

void EyeBlinkEffect::Play() {
  if (_Material) {
    // These two are sent once per Play, so a later change to the fields reaches the material at
    // the next Play.
    _Material->SetFloat(kLineWidth, LineWidth);
    _Material->SetFloat(kWaveScale, WaveScale);
  }
  PointY = AniValue.x;
  if (doBlinkAniCor.isValid()) StopCoroutine(doBlinkAniCor);
  doBlinkAniCor = StartCoroutine(DoBlinkAni());
}

engine::Routine EyeBlinkEffect::DoBlinkAni() {
  float t = 0;
  while (true) {
    // Written so that a NaN duration ends at once rather than animating NaN for ever.
    if (!(t < DurationTime)) {
      SetEnabled(false);
      co_return;
    }
    t += engine::Time::deltaTime();
    // The curve is read at the elapsed fraction: 1 second of 4 reads it at 0.25. The last step may
    // pass 1, as 4.01 of 4 does.
    PointY = AniValue.x + (AniValue.y - AniValue.x) * AniCur.Evaluate(t / DurationTime);
    co_await engine::NextFrame{};
  }
}

void EyeBlinkEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (!_Material) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  _Material->SetFloat(kPointY, PointY);
  engine::Graphics::Blit(source, destination, *_Material);
}

void EyeBlinkEffect::Copy(const EyeBlinkEffect* origin) {
  if (!origin) return;
  // The material is shared with the origin, not duplicated. LineWidth, WaveScale and EnablePlay
  // stay this component's own.
  AniCur = origin->AniCur;
  _Material = origin->_Material;
  DurationTime = origin->DurationTime;
  AniValue = origin->AniValue;
}
