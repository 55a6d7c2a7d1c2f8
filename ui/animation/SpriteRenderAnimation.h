#pragma once
// Plays named clips of a sprite animation asset on the sprite renderer of its own object; a
// one-shot clip returns to the last looping clip when it ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/loop/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/MonoBehaviour.h"
#include "ui/animation/PlayFrameTypes.h"
#include "ui/animation/SpriteAnimationAsset.h"

class SpriteRenderAnimation : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "SpriteRenderAnimation"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::SpriteRenderer* SpriteRenderer() const { return mSpriteRenderer.get(); }
  void PlayAnimation(std::string_view name, PlayFrameType playFrameType = PlayFrameType::Repeat);
  void Stop(bool showFirstFrame = true);
  // Starts the current clip again from its first frame.
  void Resume() { Play(); }
  void SetTimeScale(float /*timeScale*/) {}
  // The frame of the current clip; null, with an error in the engine's log, outside it.
  std::shared_ptr<engine::Sprite> GetSprite(int keyIndex);

  bool PlayOnEnable = true;
  float PlayDelay = 0;
  std::shared_ptr<SpriteAnimationAsset> AnimationAsset;
  float PlaySpd = 0.09f;
  float PlayInterval = 0;  // 0 or less: none

  int currentClipIndex() const { return mCurClipIndex; }
  const std::string& currentLoopAnimation() const { return mCurLoopAnimation; }
  PlayFrameType currentPlayType() const { return mPlayType; }

 private:
  void Play();
  void StopPlay();
  engine::Routine PlayRoutine();
  void ShowFrame(int index);
  void SetRendererShown(bool shown);

  engine::Ptr<engine::SpriteRenderer> mSpriteRenderer;
  std::vector<std::shared_ptr<engine::Sprite>> mCurSprites;
  PlayFrameType mPlayType = PlayFrameType::Once;
  engine::Coroutine mAnimStartCor;
  int mCurClipIndex = 0;
  std::string mCurLoopAnimation;
  bool hiddenByDelay_ = false;
};
