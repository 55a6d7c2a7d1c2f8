/*
 * Steps a sprite renderer through the frames of a named clip with a coroutine. PlayAnimation looks
 * the name up in the asset, copies its sprites and starts PlayRoutine, which reads the play type
 * and timing fields. Each start goes through StopPlay first, so at most one routine runs per
 * component. The last clip played as Repeat is remembered by name, and a finished one-shot starts
 * it again.
 */
#include "ui/animation/SpriteRenderAnimation.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(SpriteRenderAnimation);

void SpriteRenderAnimation::VisitFields(engine::FieldVisitor& v) {
  v.Field("PlayOnEnable", PlayOnEnable);
  v.Field("PlayDelay", PlayDelay);
  v.Field("AnimationAsset", AnimationAsset);
  v.Field("PlaySpd", PlaySpd);
  v.Field("PlayInterval", PlayInterval);
}

void SpriteRenderAnimation::Awake() {
  mSpriteRenderer = engine::Ptr<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
}

void SpriteRenderAnimation::OnEnable() {
  if (!PlayOnEnable || !AnimationAsset) return;
  if (mCurClipIndex < 0 || mCurClipIndex >= static_cast<int>(AnimationAsset->AnimationCips.size())) return;
  // A copy: the call changes the fields the name would be read from.
  const std::string name = AnimationAsset->AnimationCips[mCurClipIndex].AnimationName;
  PlayAnimation(name, PlayFrameType::Repeat);
}

void SpriteRenderAnimation::OnDisable() { Stop(true); }

void SpriteRenderAnimation::PlayAnimation(std::string_view name, PlayFrameType playFrameType) {
  if (!AnimationAsset) return;
  // Type and loop name are stored before the lookup, so they change even for an unknown name;
  // index and sprites change only on a match.
  mPlayType = playFrameType;
  if (playFrameType == PlayFrameType::Repeat) mCurLoopAnimation = std::string(name);
  const auto& clips = AnimationAsset->AnimationCips;
  auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.AnimationName == name; });
  if (it == clips.end()) return;
  mCurClipIndex = static_cast<int>(it - clips.begin());
  mCurSprites = it->Sprites;
  Play();
}

void SpriteRenderAnimation::Play() {
  // On an inactive object nothing starts, but the chosen clip index stays, and OnEnable picks it
  // up when PlayOnEnable is set.
  if (!gameObject()->activeInHierarchy()) return;
  StopPlay();
  mAnimStartCor = StartCoroutine(PlayRoutine());
}

void SpriteRenderAnimation::Stop(bool showFirstFrame) {
  StopPlay();
  if (showFirstFrame && !mCurSprites.empty()) ShowFrame(0);
}

void SpriteRenderAnimation::StopPlay() {
  if (mAnimStartCor.isValid()) StopCoroutine(mAnimStartCor);
  mAnimStartCor = {};
  // A renderer hidden for the delay comes back rather than staying hidden until the next play.
  if (hiddenByDelay_) SetRendererShown(true);
}

std::shared_ptr<engine::Sprite> SpriteRenderAnimation::GetSprite(int keyIndex) {
  if (keyIndex >= 0 && keyIndex < static_cast<int>(mCurSprites.size())) return mCurSprites[keyIndex];
  engine::Debug::LogError("没有此sprite keyIndex: " + std::to_string(keyIndex));
  return nullptr;
}

void SpriteRenderAnimation::ShowFrame(int index) {
  auto sprite = GetSprite(index);
  if (mSpriteRenderer) mSpriteRenderer->sprite = std::move(sprite);
}

void SpriteRenderAnimation::SetRendererShown(bool shown) {
  // Records that the delay hid the renderer; with no delay pending, StopPlay leaves a renderer
  // disabled elsewhere alone.
  hiddenByDelay_ = !shown;
  if (mSpriteRenderer) mSpriteRenderer->SetEnabled(shown);
}

engine::Routine SpriteRenderAnimation::PlayRoutine() {
  if (PlayDelay > 0.001f) {
    SetRendererShown(false);
    co_await engine::WaitForSeconds(PlayDelay);
    SetRendererShown(true);
  }
  int i = 0;
  int d = 1;
  switch (mPlayType) {
    case PlayFrameType::Repeat:
      for (;;) {
        ShowFrame(i);
        // The last frame is held for both waits: with PlayInterval 1 and PlaySpd 0.09 it stays
        // 1.09 seconds before frame 0 returns.
        if (i >= static_cast<int>(mCurSprites.size()) - 1) {
          i = 0;
          if (PlayInterval > 0) co_await engine::WaitForSeconds(PlayInterval);
        } else {
          ++i;
        }
        co_await engine::WaitForSeconds(PlaySpd);
      }
    case PlayFrameType::PingPong:
      for (;;) {
        ShowFrame(i);
        const int last = static_cast<int>(mCurSprites.size()) - 1;
        const int n = i + d;
        // At an end only the direction flips and the index stays, so three frames run 0, 1, 2, 2,
        // 1, 0, 0, 1.
        if (n > last || n < 0) {
          d = -d;
          if (PlayInterval > 0) co_await engine::WaitForSeconds(PlayInterval);
        } else {
          i = n;
        }
        co_await engine::WaitForSeconds(PlaySpd);
      }
    case PlayFrameType::Once:
    case PlayFrameType::PingPongOnce:
      for (i = 0; i < static_cast<int>(mCurSprites.size()); ++i) {
        ShowFrame(i);
        co_await engine::WaitForSeconds(PlaySpd);
      }
      break;
  }
  // Back to the last looping clip; this play stops once the new one has started.
  if (!mCurLoopAnimation.empty()) {
    // PlayAnimation takes a view and assigns mCurLoopAnimation, so a view of the field itself
    // could dangle during the lookup.
    const std::string loop = mCurLoopAnimation;
    PlayAnimation(loop, PlayFrameType::Repeat);
  }
}
