#pragma once
// Full-screen eye-blink transition on a camera: animates PointY from AniValue.x to AniValue.y
// over DurationTime seconds of scaled time along AniCur, draws each frame through _Material with
// it, and switches itself off at the end.
#include <memory>
#include <string_view>

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

class EyeBlinkEffect : public engine::MonoBehaviour, public engine::IPostProcessEffect {
 public:
  std::string_view TypeName() const override { return "EyeBlinkEffect"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  // The running animation is stopped and forgotten, so a later Play or enable starts afresh.
  void OnDisable() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  void Play();
  void Copy(const EyeBlinkEffect* origin);

  std::shared_ptr<engine::Material> _Material;
  float WaveScale = 1.65f;
  float LineWidth = 0.6f;
  float PointY = 1.2f;
  bool EnablePlay = false;
  float DurationTime = 4;
  engine::AnimationCurve AniCur;
  engine::Vector2 AniValue;

 private:
  engine::Routine DoBlinkAni();
  engine::Coroutine doBlinkAniCor;
};
