#pragma once
// Plays a list of animation tracks on one target object, all at once as step routines, and runs
// the end actions (deactivate, destroy, one-shot callback) once the last non-looping track ends.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "ui/animation/AnimationData.h"
#include "ui/animation/AnimationSaveData.h"

using PlayOverCallBack = std::function<void()>;

class UIAnimationBaseCtrl : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "UIAnimationBaseCtrl"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Plays the whole list; the first cycle that begins takes `randomStartTime` as its start offset.
  // Nothing happens while the component's object is inactive.
  void DoSelfAnimation(float randomStartTime = 0);
  // Plays one track that need not belong to the list; keeps the pause flag as it is.
  void DoAnimation(std::shared_ptr<AnimationData> data);
  // Stops every track where it stands: no end actions, no reset.
  void StopAnimation();
  void SetPause(bool isPause) { IsPause = isPause; }
  // Puts the target back to the tracks' start values (offsets not applied).
  void ResetByOriginData();
  // Puts the target back to the values it had before its first play.
  void ResetBySaveData();

  engine::Routine DoAniListCoroutine();
  engine::Routine DoAnimtionCoroutine(std::shared_ptr<AnimationData> data);

  bool IsAnimationDoing() const { return isAnimationDoing_; }

  engine::Ptr<engine::GameObject> m_AnimationObj;
  bool m_PlayOnEnable = false;
  bool m_PlayEndInactive = false;
  bool m_InactiveDestory = false;
  bool m_IgnoreTimeScale = false;
  bool m_ResetStartWhenPlay = false;
  bool m_ResetStartWhenDisable = false;  // editor-set; the disable handler reads m_ResetStartWhenPlay
  std::vector<std::shared_ptr<AnimationData>> m_AnimationData;
  PlayOverCallBack m_OverCallBack;
  std::optional<AnimationSaveData> m_SaveStartData;
  bool IsPause = false;

 private:
  struct Track;
  bool Prepare(AnimationData& d, Track& t);
  static bool Apply(const Track& t, float f);
  void ApplyEnd(const Track& t, const AnimationData& d);
  float StepDelta() const;
  void TrackEnded();
  void PlayEnd();
  void BeginPlay();

  float mRandomStartTime = 0;
  bool isAnimationDoing_ = false;
  int m_curLeaveAniCount = 0;
  // Guards the end actions to once per play, and tells the list routine whether a track ran them.
  bool playEnded_ = false;
};
