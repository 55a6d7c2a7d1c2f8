/*
 * Moves, turns, scales, sizes or recolours one target object through tracks that run side by side
 * as coroutines. A play first stops the earlier routines, then starts one routine per track. For
 * each cycle Prepare resolves the component and end points into a Track, Apply writes a blended
 * value each frame and ApplyEnd writes the closing one. The tracks share a count of those still
 * running; when it reaches zero PlayEnd runs once, guarded by playEnded_. Values seen at the first
 * cycle are kept in m_SaveStartData across plays for ResetBySaveData.
 */
#include "ui/animation/UIAnimationBaseCtrl.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(UIAnimationBaseCtrl);

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The factor is not clamped, so a curve may overshoot: from 0 to 10 with f = 1.2 gives 12.
Vector3 Blend(Vector3 a, Vector3 b, float f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
Color Blend(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
Vector3 Sum(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The graphic whose material a shader track may write: only one with a material of its own, as
// writing the toolkit's shared default material would change every graphic that draws with it.
engine::Material* OwnMaterial(engine::Graphic* g) { return g && g->hasOwnMaterial() ? g->material().get() : nullptr; }

}  // namespace

// One running cycle's resolved target and end points.
struct UIAnimationBaseCtrl::Track {
  AnimationType type = AnimationType::LocalPosition;
  // Besides the transform, Prepare fills only the handle its track type needs; Apply tests the one
  // it uses at each step and ends the track once it is empty.
  engine::Ptr<engine::Transform> transform;
  engine::Ptr<engine::RectTransform> rect;
  engine::Ptr<engine::Graphic> graphic;
  engine::Ptr<engine::CanvasGroup> group;
  int shaderProperty = 0;
  Vector3 start{}, end{};
  Color startColor, endColor;
};

void UIAnimationBaseCtrl::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_AnimationObj", m_AnimationObj);
  v.Field("m_PlayOnEnable", m_PlayOnEnable);
  v.Field("m_PlayEndInactive", m_PlayEndInactive);
  v.Field("m_InactiveDestory", m_InactiveDestory);
  v.Field("m_IgnoreTimeScale", m_IgnoreTimeScale);
  v.Field("m_ResetStartWhenPlay", m_ResetStartWhenPlay);
  v.Field("m_ResetStartWhenDisable", m_ResetStartWhenDisable);
  v.Field("m_AnimationData", m_AnimationData);
}

void UIAnimationBaseCtrl::OnEnable() {
  if (m_PlayOnEnable) DoSelfAnimation(0);
}

void UIAnimationBaseCtrl::OnDisable() {
  isAnimationDoing_ = false;
  StopAllCoroutines();
  if (m_ResetStartWhenPlay) ResetByOriginData();
}

// Both kinds of play call this first, because a track left over from the earlier play would lower
// the new play's count and end it too soon.
void UIAnimationBaseCtrl::BeginPlay() {
  isAnimationDoing_ = false;
  StopAllCoroutines();
}

void UIAnimationBaseCtrl::DoSelfAnimation(float randomStartTime) {
  if (!gameObject()->activeInHierarchy()) return;
  IsPause = false;
  mRandomStartTime = randomStartTime;
  BeginPlay();
  if (m_ResetStartWhenPlay) ResetByOriginData();
  if (m_AnimationObj) m_AnimationObj->SetActive(true);
  // Made once and kept, so that a replay does not replace the values recorded at the first play.
  if (!m_SaveStartData) m_SaveStartData.emplace();
  playEnded_ = false;
  StartCoroutine(DoAniListCoroutine());
}

void UIAnimationBaseCtrl::DoAnimation(std::shared_ptr<AnimationData> data) {
  if (!gameObject()->activeInHierarchy()) return;
  BeginPlay();
  if (m_AnimationObj) m_AnimationObj->SetActive(true);
  if (!m_SaveStartData) m_SaveStartData.emplace();
  m_curLeaveAniCount = 1;
  playEnded_ = false;
  StartCoroutine(DoAnimtionCoroutine(std::move(data)));
}

void UIAnimationBaseCtrl::StopAnimation() {
  isAnimationDoing_ = false;
  StopAllCoroutines();
}

engine::Routine UIAnimationBaseCtrl::DoAniListCoroutine() {
  isAnimationDoing_ = true;
  // Set before a track starts, since each takes one off as it ends. Null entries count too: their
  // routine ends at once through TrackEnded.
  m_curLeaveAniCount = static_cast<int>(m_AnimationData.size());
  // A copy of the handles: a track's end actions may run code that edits the list.
  const std::vector<std::shared_ptr<AnimationData>> tracks = m_AnimationData;
  for (const auto& track : tracks) StartCoroutine(DoAnimtionCoroutine(track));
  for (;;) {
    // An empty list has no track to reach PlayEnd, so it is run from here. With one looping track
    // beside one that ends, the count stays at 1 while the loop runs, and the end actions wait.
    if (m_curLeaveAniCount <= 0) {
      if (!playEnded_) PlayEnd();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

float UIAnimationBaseCtrl::StepDelta() const {
  // Real time stands for the scaled delta divided by the time scale, which a scale of 0 would
  // make infinite.
  return m_IgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

engine::Routine UIAnimationBaseCtrl::DoAnimtionCoroutine(std::shared_ptr<AnimationData> data) {
  // A missing target ends the track at once, as a missing component does, before any delay.
  if (!data || !m_AnimationObj) {
    TrackEnded();
    co_return;
  }
  // The by-value handle lives in the coroutine's frame and keeps the data alive through the waits,
  // even if the list drops it.
  AnimationData& d = *data;
  // Waited once, ahead of the first cycle and not before repeats; the pause flag is not looked at
  // here, so the delay runs on while paused.
  if (d.m_Delay > 0.0001f) {
    if (m_IgnoreTimeScale) {
      co_await engine::WaitForSecondsRealtime{d.m_Delay};
    } else {
      co_await engine::WaitForSeconds{d.m_Delay};
    }
  }
  const float maxTime = d.m_Duration > 0 ? d.m_Duration : 0.01f;
  Track t;
  for (bool first = true;; first = false) {
    // m_Loop is read again after each cycle, so clearing it during play lets the current cycle
    // finish and then ends the track.
    if (!first && !d.m_Loop) break;
    // Capped 0.1 short of the duration: with a duration of 1, an offset of 5 starts the cycle at
    // 0.9.
    float curTime = std::min(mRandomStartTime, maxTime - 0.1f);
    mRandomStartTime = 0;
    if (!Prepare(d, t)) break;
    bool targetGone = false;
    while (curTime < maxTime) {
      // Waiting before the step makes each cycle last at least a frame, so a looping track cannot
      // spin without yielding.
      co_await engine::NextFrame{};
      if (IsPause) continue;
      curTime += StepDelta();
      // The last step can pass the end: 0.98 plus a delta of 0.05 over a duration of 1 evaluates
      // the curve at 1.03. ApplyEnd then settles the value.
      if (!Apply(t, d.m_AniCurve.Evaluate(curTime / maxTime))) {
        targetGone = true;
        break;
      }
    }
    // Leaves the outer loop as well, so a looping track whose target is gone still counts as
    // ended.
    if (targetGone) break;
    ApplyEnd(t, d);
  }
  TrackEnded();
}

// Runs at the start of each cycle, so end points and components are looked up afresh. Returning
// false, for instance for a missing target or component, ends the track.
bool UIAnimationBaseCtrl::Prepare(AnimationData& d, Track& t) {
  t = Track{};
  t.type = d.m_AniType;
  engine::GameObject* target = m_AnimationObj.get();
  if (!target) return false;
  engine::Transform* tr = target->transform();
  t.transform = tr;
  // Needs m_SaveStartData to exist; both play methods create it before starting a routine.
  AnimationSaveData& save = *m_SaveStartData;
  auto offsetOr = [&](Vector3 current) {
    // Offsets are added to the value at the cycle's start, so a loop builds on itself: from x = 0
    // with m_Start 0 and m_End 10, the first cycle ends at 10 and the second at 20. With
    // m_IsEndSetToStart it returns to 0 each time.
    t.start = d.m_IsOffsetValue ? Sum(current, d.m_Start) : d.m_Start;
    t.end = d.m_IsOffsetValue ? Sum(current, d.m_End) : d.m_End;
  };
  switch (d.m_AniType) {
    case AnimationType::LocalPosition:
      // Saved only while the slot is empty; later cycles would otherwise overwrite the original
      // value with an animated one.
      if (!ClassBaseUtils::HasValue(save.m_LocalPos)) save.m_LocalPos = tr->localPosition();
      offsetOr(tr->localPosition());
      tr->SetLocalPosition(t.start);
      return true;
    case AnimationType::WorldPosition:
      if (!ClassBaseUtils::HasValue(save.m_WorldPos)) save.m_WorldPos = tr->position();
      offsetOr(tr->position());
      tr->SetPosition(t.start);
      return true;
    case AnimationType::LocalRotation:
      if (!ClassBaseUtils::HasValue(save.m_LocalRotate)) save.m_LocalRotate = tr->localEulerAngles();
      offsetOr(tr->localEulerAngles());
      tr->SetLocalEulerAngles(t.start);
      return true;
    case AnimationType::LocalScale:
      // Kept as the game plays it: the first step, not the cycle start, sets the scale.
      if (!ClassBaseUtils::HasValue(save.m_LocalScale)) save.m_LocalScale = tr->localScale();
      offsetOr(tr->localScale());
      return true;
    case AnimationType::AnchoredPosition: {
      auto* rt = target->rectTransform();
      if (!rt) return false;
      t.rect = rt;
      const Vector2 a = rt->anchoredPosition();
      if (!ClassBaseUtils::HasValue(save.m_LocalPos)) save.m_LocalPos = {a.x, a.y, 0};
      offsetOr({a.x, a.y, 0});
      t.start.z = t.end.z = 0;
      rt->SetAnchoredPosition({t.start.x, t.start.y});
      return true;
    }
    case AnimationType::WidthAndHeight: {
      auto* rt = target->rectTransform();
      if (!rt) return false;
      t.rect = rt;
      if (!ClassBaseUtils::HasValue(save.m_WidthAndHeight)) save.m_WidthAndHeight = rt->sizeDelta();
      // Sizes are taken as absolute, whatever m_IsOffsetValue says.
      t.start = {d.m_Start.x, d.m_Start.y, 0};
      t.end = {d.m_End.x, d.m_End.y, 0};
      rt->SetSizeDelta({t.start.x, t.start.y});
      return true;
    }
    case AnimationType::ShaderAniParam: {
      auto* g = target->GetComponent<engine::Graphic>();
      engine::Material* m = OwnMaterial(g);
      if (!m || d.m_ShaderParam.empty()) return false;
      t.graphic = g;
      t.shaderProperty = engine::Shader::PropertyToID(d.m_ShaderParam);
      if (!ClassBaseUtils::HasValue(save.m_ShaderParam)) save.m_ShaderParam = m->GetFloat(t.shaderProperty);
      t.start = {d.m_Start.x, 0, 0};
      t.end = {d.m_End.x, 0, 0};
      m->SetFloat(t.shaderProperty, t.start.x);
      g->SetMaterialDirty();
      return true;
    }
    case AnimationType::Color:
    case AnimationType::Alpha: {
      auto* g = target->GetComponent<engine::Graphic>();
      if (g) {
        if (!ClassBaseUtils::HasValue(save.m_Color)) save.m_Color = g->color();
        if (d.m_AniType == AnimationType::Alpha) {
          // Kept as the game plays it: the track data takes the graphic's colour, so only alpha moves.
          const Color c = g->color();
          d.m_StartColor = {c.r, c.g, c.b, d.m_StartColor.a};
          d.m_EndColor = {c.r, c.g, c.b, d.m_EndColor.a};
        }
        // An alpha track runs as a colour track from here: with red, green and blue equal at both
        // ends, going from 0 to 1 at f = 0.5 changes alpha alone, to 0.5.
        t.type = AnimationType::Color;
        t.graphic = g;
        t.startColor = d.m_StartColor;
        t.endColor = d.m_EndColor;
        g->SetColor(t.startColor);
        return true;
      }
      if (d.m_AniType == AnimationType::Color) return false;
      auto* cg = target->GetComponent<engine::CanvasGroup>();
      if (!cg) return false;
      if (!ClassBaseUtils::HasValue(save.m_Color)) save.m_Color = Color::white();
      t.group = cg;
      t.start = {d.m_StartColor.a, 0, 0};
      t.end = {d.m_EndColor.a, 0, 0};
      cg->alpha = t.start.x;
      return true;
    }
  }
  return false;
}

bool UIAnimationBaseCtrl::Apply(const Track& t, float f) {
  switch (t.type) {
    case AnimationType::LocalPosition:
    case AnimationType::WorldPosition:
    case AnimationType::LocalRotation:
    case AnimationType::LocalScale: {
      engine::Transform* tr = t.transform.get();
      if (!tr) return false;
      const Vector3 v = Blend(t.start, t.end, f);
      if (t.type == AnimationType::LocalPosition) tr->SetLocalPosition(v);
      if (t.type == AnimationType::WorldPosition) tr->SetPosition(v);
      // Angles blend as plain numbers, not along the shorter arc: 350 to 10 passes through 180 at
      // f = 0.5.
      if (t.type == AnimationType::LocalRotation) tr->SetLocalEulerAngles(v);
      if (t.type == AnimationType::LocalScale) tr->SetLocalScale(v);
      return true;
    }
    case AnimationType::AnchoredPosition:
    case AnimationType::WidthAndHeight: {
      engine::RectTransform* rt = t.rect.get();
      if (!rt) return false;
      const Vector3 v = Blend(t.start, t.end, f);
      if (t.type == AnimationType::AnchoredPosition) rt->SetAnchoredPosition({v.x, v.y});
      if (t.type == AnimationType::WidthAndHeight) rt->SetSizeDelta({v.x, v.y});
      return true;
    }
    case AnimationType::ShaderAniParam: {
      // Looked up at each step, so a graphic that has lost its own material ends the track instead
      // of writing to a shared one.
      engine::Material* m = OwnMaterial(t.graphic.get());
      if (!m) return false;
      m->SetFloat(t.shaderProperty, t.start.x + (t.end.x - t.start.x) * f);
      t.graphic->SetMaterialDirty();
      return true;
    }
    case AnimationType::Color:
    case AnimationType::Alpha:
      if (engine::Graphic* g = t.graphic.get()) {
        g->SetColor(Blend(t.startColor, t.endColor, f));
        return true;
      }
      if (engine::CanvasGroup* cg = t.group.get()) {
        cg->alpha = t.start.x + (t.end.x - t.start.x) * f;
        return true;
      }
      return false;
  }
  return false;
}

void UIAnimationBaseCtrl::ApplyEnd(const Track& t, const AnimationData& d) {
  // The curve is bypassed here: a track ends exactly on its end value, or on its start value, even
  // if the curve's last point is neither 0 nor 1.
  Apply(t, d.m_IsEndSetToStart ? 0.0f : 1.0f);
}

void UIAnimationBaseCtrl::TrackEnded() {
  if (--m_curLeaveAniCount == 0 && !playEnded_) PlayEnd();
}

void UIAnimationBaseCtrl::PlayEnd() {
  playEnded_ = true;
  // Deactivating the target can run code that destroys this component; the handle shows that
  // before another member is read.
  engine::Ptr<UIAnimationBaseCtrl> self(this);
  if (m_PlayEndInactive && m_AnimationObj) m_AnimationObj->SetActive(false);
  if (!self) return;
  if (m_InactiveDestory && m_AnimationObj && !m_AnimationObj->activeSelf())
    engine::Object::Destroy(m_AnimationObj.get());
  // Cleared ahead of the callback, so a play that the callback starts keeps the flag it sets.
  isAnimationDoing_ = false;
  // Taken out before the call, so that a callback that plays again (and sets a new callback for
  // that play) neither runs twice nor loses the one it set.
  if (PlayOverCallBack callback = std::exchange(m_OverCallBack, nullptr)) callback();
}

void UIAnimationBaseCtrl::ResetByOriginData() {
  engine::GameObject* target = m_AnimationObj.get();
  if (!target) return;
  engine::Transform* tr = target->transform();
  auto* g = target->GetComponent<engine::Graphic>();
  // Entries apply in list order, so of two scale tracks starting at x = 1 and x = 2 the later one
  // leaves the target at 2.
  for (const auto& track : m_AnimationData) {
    if (!track) continue;
    AnimationData& d = *track;
    switch (d.m_AniType) {
      case AnimationType::LocalPosition:
        tr->SetLocalPosition(d.m_Start);
        break;
      case AnimationType::WorldPosition:
        tr->SetPosition(d.m_Start);
        break;
      case AnimationType::LocalScale:
        tr->SetLocalScale(d.m_Start);
        break;
      case AnimationType::LocalRotation:
        tr->SetLocalEulerAngles(d.m_Start);
        break;
      case AnimationType::Color:
        if (g) g->SetColor(d.m_StartColor);
        break;
      case AnimationType::WidthAndHeight:
        if (auto* rt = target->rectTransform()) rt->SetSizeDelta({d.m_Start.x, d.m_Start.y});
        break;
      case AnimationType::ShaderAniParam:
        if (engine::Material* m = OwnMaterial(g); m && !d.m_ShaderParam.empty()) {
          m->SetFloat(d.m_ShaderParam, d.m_Start.x);
          g->SetMaterialDirty();
        }
        break;
      case AnimationType::Alpha:
        if (g) {
          const Color c = g->color();
          d.m_StartColor = {c.r, c.g, c.b, d.m_StartColor.a};
          g->SetColor(d.m_StartColor);
        } else if (auto* cg = target->GetComponent<engine::CanvasGroup>()) {
          cg->alpha = d.m_StartColor.a;
        }
        break;
      case AnimationType::AnchoredPosition:
        break;
    }
  }
}

void UIAnimationBaseCtrl::ResetBySaveData() {
  engine::GameObject* target = m_AnimationObj.get();
  if (!m_SaveStartData || !target) return;
  const AnimationSaveData& s = *m_SaveStartData;
  engine::Transform* tr = target->transform();
  auto* g = target->GetComponent<engine::Graphic>();
  using CB = ClassBaseUtils;
  // The list decides what is put back: a kind of track played only through DoAnimation has a saved
  // value but is not restored unless the list holds that kind too.
  for (const auto& track : m_AnimationData) {
    if (!track) continue;
    switch (track->m_AniType) {
      case AnimationType::LocalPosition:
        // An empty slot means no cycle has recorded this value, for instance because the track's
        // delay was still running, so the position stays.
        if (CB::HasValue(s.m_LocalPos)) tr->SetLocalPosition(s.m_LocalPos);
        break;
      case AnimationType::LocalRotation:
        if (CB::HasValue(s.m_LocalRotate)) tr->SetLocalEulerAngles(s.m_LocalRotate);
        break;
      case AnimationType::LocalScale:
        if (CB::HasValue(s.m_LocalScale)) tr->SetLocalScale(s.m_LocalScale);
        break;
      case AnimationType::Color:
        if (g && CB::HasValue(s.m_Color)) g->SetColor(s.m_Color);
        break;
      case AnimationType::Alpha:
        // Only the graphic's alpha is put back (an alpha track moves nothing else); a canvas
        // group's alpha was never remembered (the field holds white for it), so it stays.
        if (g && CB::HasValue(s.m_Color)) {
          const Color c = g->color();
          g->SetColor({c.r, c.g, c.b, s.m_Color.a});
        }
        break;
      case AnimationType::WidthAndHeight:
        if (auto* rt = target->rectTransform(); rt && CB::HasValue(s.m_WidthAndHeight))
          rt->SetSizeDelta(s.m_WidthAndHeight);
        break;
      case AnimationType::WorldPosition:
        if (CB::HasValue(s.m_WorldPos)) tr->SetPosition(s.m_WorldPos);
        break;
      case AnimationType::ShaderAniParam:
        if (engine::Material* m = OwnMaterial(g); m && !track->m_ShaderParam.empty() && CB::HasValue(s.m_ShaderParam)) {
          m->SetFloat(track->m_ShaderParam, s.m_ShaderParam);
          g->SetMaterialDirty();
        }
        break;
      case AnimationType::AnchoredPosition:
        break;
    }
  }
}
