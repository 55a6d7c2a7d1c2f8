#pragma once
// A flip-book on a UI image: shows the sprites of its list in order at a fixed period, once, in
// a loop or back and forth; at the end of a one-shot play it disables or destroys its own object,
// and once disabled it destroys itself after `DestroyTime` seconds.
#include <memory>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/loop/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/animation/DestroyGCBase.h"
#include "ui/animation/PlayFrameTypes.h"
#include "ui/graphics/SpritePrefab.h"

class PlayFramePrefab : public DestroyGCBase {
 public:
  PlayFramePrefab();
  std::string_view TypeName() const override { return "PlayFramePrefab"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(std::string myName, ReleaseCallback releaseCallback) override;
  void Play();
  // Stops the play where it is: the current frame stays, no end action.
  void Stop();
  // The sprite of entry `keyIndex`; null, with an error logged, outside the list.
  std::shared_ptr<engine::Sprite> GetSprite(int keyIndex);

  engine::Ptr<engine::Image> MyImage;
  bool PlayOnEnable = true;
  float PlayDelay = 0;
  std::vector<SpritePrefab::SpriteData> SpriteList;
  PlayFrameType PlayType = PlayFrameType::Once;
  PlayFrameEndType EndType = PlayFrameEndType::Disable;
  float PlaySpd = 0.09f;
  float DestroyTime = 300;  // 0 or less: never

 private:
  engine::Routine PlayRoutine();
  void ShowFrame(int index);
  void SetImageShown(bool shown);
  void StopPlay();
  void DestroySelf();

  engine::Coroutine mAnimStartCor;
  bool hiddenByDelay_ = false;
};
