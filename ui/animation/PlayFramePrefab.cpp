#include "ui/animation/PlayFramePrefab.h"

#include <utility>

#include "core/log/TDebug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(PlayFramePrefab);

PlayFramePrefab::PlayFramePrefab() {
  RegisterMethod("DestroySelf", [this] { DestroySelf(); });
}

void PlayFramePrefab::VisitFields(engine::FieldVisitor& v) {
  v.Field("MyImage", MyImage);
  v.Field("PlayOnEnable", PlayOnEnable);
  v.Field("PlayDelay", PlayDelay);
  v.Field("SpriteList", SpriteList);
  v.Field("PlayType", PlayType);
  v.Field("EndType", EndType);
  v.Field("PlaySpd", PlaySpd);
  v.Field("DestroyTime", DestroyTime);
}

void PlayFramePrefab::Init(std::string myName, ReleaseCallback releaseCallback) {
  DestroyGCBase::Init(std::move(myName), std::move(releaseCallback));
}

void PlayFramePrefab::OnEnable() {
  if (PlayOnEnable) Play();
}

void PlayFramePrefab::OnDisable() {
  // An image hidden for the delay comes back rather than staying hidden until the next play.
  if (hiddenByDelay_) SetImageShown(true);
  // Pinned: a later enable or play does not cancel this, so a reused object still goes.
  if (DestroyTime > 0) Invoke("DestroySelf", DestroyTime);
}

void PlayFramePrefab::OnDestroy() {
  // Taken out first, so the callback runs once however the object goes.
  if (auto callback = std::exchange(mReleaseCallback, {})) callback();
}

void PlayFramePrefab::Play() {
  mIsEnd = false;
  StopPlay();
  mAnimStartCor = StartCoroutine(PlayRoutine());
}

void PlayFramePrefab::Stop() { StopPlay(); }

void PlayFramePrefab::StopPlay() {
  if (mAnimStartCor.isValid()) StopCoroutine(mAnimStartCor);
  mAnimStartCor = {};
  if (hiddenByDelay_) SetImageShown(true);
}

std::shared_ptr<engine::Sprite> PlayFramePrefab::GetSprite(int keyIndex) {
  if (keyIndex >= 0 && keyIndex < static_cast<int>(SpriteList.size())) return SpriteList[keyIndex].Sp;
  TDebug::LogErrorFormat("没有此sprite keyIndex: {0}", keyIndex);
  return nullptr;
}

void PlayFramePrefab::ShowFrame(int index) {
  auto sprite = GetSprite(index);
  if (MyImage) MyImage->SetOverrideSprite(std::move(sprite));
}

void PlayFramePrefab::SetImageShown(bool shown) {
  hiddenByDelay_ = !shown;
  if (MyImage) MyImage->SetEnabled(shown);
}

void PlayFramePrefab::DestroySelf() {
  CancelInvoke();
  Destroy(gameObject());
}

engine::Routine PlayFramePrefab::PlayRoutine() {
  if (PlayDelay > 0.001f) {
    SetImageShown(false);
    co_await engine::WaitForSeconds(PlayDelay);
    SetImageShown(true);
  }
  int i = 0;
  int d = 1;
  switch (PlayType) {
    case PlayFrameType::Repeat:
      for (;;) {
        ShowFrame(i);
        // Wraps also when the list has shrunk under the play.
        i = i >= static_cast<int>(SpriteList.size()) - 1 ? 0 : i + 1;
        co_await engine::WaitForSeconds(PlaySpd);
      }
    case PlayFrameType::PingPong:
      for (;;) {
        ShowFrame(i);
        const int last = static_cast<int>(SpriteList.size()) - 1;
        const int n = i + d;
        if (n > last || n < 0)
          d = -d;
        else
          i = n;
        co_await engine::WaitForSeconds(PlaySpd);
      }
    case PlayFrameType::Once:
    case PlayFrameType::PingPongOnce:
      for (i = 0; i < static_cast<int>(SpriteList.size()); ++i) {
        ShowFrame(i);
        co_await engine::WaitForSeconds(PlaySpd);
      }
      break;
  }
  switch (EndType) {
    case PlayFrameEndType::Destroy:
      Destroy(gameObject());
      break;
    case PlayFrameEndType::Disable:
      // The rest of this step still runs; the play stops at its end.
      gameObject()->SetActive(false);
      break;
    case PlayFrameEndType::None:
      break;
  }
  mIsEnd = true;
}
