#include "engine/loop/Player.h"

#include <algorithm>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// The player whose frames run on this thread; engine statics read it.
thread_local Player* t_current = nullptr;
// The newest live player made on this thread; each player links to the one made before it.
thread_local Player* t_newest = nullptr;

// Makes a player current for a scope and puts the previous one back at its end. A player
// destroyed meanwhile is never put back: its destructor gives the scope another.
class CurrentScope {
 public:
  explicit CurrentScope(Player* player) : saved_(std::exchange(t_current, player)), outer_(t_innermost) {
    t_innermost = this;
  }
  ~CurrentScope() {
    t_current = saved_;
    t_innermost = outer_;
  }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

  // Every open scope that would put `gone` back puts `replacement` back instead.
  static void Replace(const Player* gone, Player* replacement) {
    for (CurrentScope* s = t_innermost; s; s = s->outer_)
      if (s->saved_ == gone) s->saved_ = replacement;
  }

 private:
  static thread_local CurrentScope* t_innermost;
  Player* saved_;
  CurrentScope* outer_;
};
thread_local CurrentScope* CurrentScope::t_innermost = nullptr;
}  // namespace

Player* Player::Current() { return t_current; }

// The current world is the current player's; the scene layer declares it, the loop knows it.
World* World::Current() {
  Player* p = Player::Current();
  return p ? &p->world() : nullptr;
}

namespace {

// The world's view of the player that runs it.
class PlayerWorldHost final : public WorldHost {
 public:
  explicit PlayerWorldHost(Player& player) : player_(player) {}
  double SceneTime() const override { return player_.time().time; }
  void StopRoutinesOf(const MonoBehaviour* behaviour) override { player_.scheduler().StopAllOf(behaviour); }
  void CancelInvokesOf(const MonoBehaviour* behaviour) override { player_.scheduler().CancelInvokes(behaviour, {}); }
  const std::string& PackageDir() const override { return player_.settings().packageDir; }

 private:
  Player& player_;
};

}  // namespace

Player::Player(PlayerSettings settings) : settings_(std::move(settings)) {
  if (settings_.manualClock) {
    auto clock = std::make_unique<ManualClock>(settings_.frameStep);
    manualClock_ = clock.get();
    clock_ = std::move(clock);
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  previous_ = t_newest;
  t_newest = this;
  t_current = this;
  worldHost_ = std::make_unique<PlayerWorldHost>(*this);
  world_ = std::make_unique<World>(*this, *worldHost_);
  lastRealTime_ = clock_->Now();
}

Player::~Player() {
  Shutdown();
  world_.reset();
  Unlink();
}

// Nothing on this thread may keep pointing at a destroyed player: it leaves the list of live
// players, and where it was current (now or for a scope still open) the player made before it
// that still lives takes its place, so destroying players in any order never leaves a dangling
// current player nor clears a current one that still lives.
void Player::Unlink() {
  if (t_newest == this) {
    t_newest = previous_;
  } else {
    for (Player* p = t_newest; p; p = p->previous_) {
      if (p->previous_ == this) {
        p->previous_ = previous_;
        break;
      }
    }
  }
  if (t_current == this) t_current = previous_;
  CurrentScope::Replace(this, previous_);
  previous_ = nullptr;
}

void Player::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  CurrentScope scope(this);
  world_->BroadcastQuit();
  world_->DestroyAll();
  scheduler_.StopEverything();
  hooks_.clear();
  // Services go in reverse order of creation, while the player is still current.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  serviceOrder_.clear();
}

void Player::AdvanceTime() {
  if (manualClock_ && time_.frameCount > 0) manualClock_->Advance(manualClock_->frameStep());
  double now = clock_->Now();
  double realDelta = time_.frameCount == 0 ? 0.0 : now - lastRealTime_;
  lastRealTime_ = now;
  double delta = std::min(realDelta, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = delta;
  time_.unscaledTime += delta;
  time_.deltaTime = delta * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  scheduler_.frame = time_.frameCount;
  scheduler_.scaledTime = time_.time;
  scheduler_.realTime = now;
}

void Player::RunHooks(FramePhase phase) {
  // Hooks added during the phase wait for the next frame; one removed by an earlier hook of the
  // phase does not run, since its owner may be gone with it.
  auto due = dueHooks_.Borrow();  // a hook that runs frames gets a list of its own
  for (auto& h : hooks_)
    if (h.phase == phase) due->push_back(h.id);
  for (int id : *due) {
    const auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    const auto fn = it->fn;  // the call may add or remove hooks
    try {
      (*fn)();
    } catch (...) {
      Debug::Write(LogType::Exception, CurrentErrorText("unknown exception in a frame hook"));
    }
  }
}

void Player::Step() {
  if (shutDown_) return;
  CurrentScope scope(this);
  AdvanceTime();
  World& w = *world_;
  w.RunStarts();

  // Fixed steps catch up with scaled time, at most a few per frame.
  fixedAccumulator_ += time_.deltaTime;
  for (int i = 0; i < 8 && fixedAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0; ++i) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    w.RunFixedUpdate();
    time_.inFixedStep = false;
  }
  if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;

  RunHooks(FramePhase::Input);
  w.RunUpdate();
  scheduler_.ResumeFrameWaits();
  w.RunLateUpdate();
  RunHooks(FramePhase::CanvasUpdate);
  RunHooks(FramePhase::Render);
  time_.inGUIPass = true;
  w.RunOnGUI();
  time_.inGUIPass = false;
  RunHooks(FramePhase::PostRender);
  scheduler_.ResumeEndOfFrame();
  w.FlushDestroys();
}

void Player::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

bool Player::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (quitRequested_) return false;
    Step();
  }
  return done();
}

void Player::RunFor(double seconds) {
  double end = clock_->Now() + seconds;
  while (!quitRequested_ && clock_->Now() < end) Step();
}

int Player::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
  return id;
}

void Player::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Player::SetFocus(bool focused) {
  CurrentScope scope(this);
  world_->BroadcastFocus(focused);
}

void Player::SetPause(bool paused) {
  CurrentScope scope(this);
  world_->BroadcastPause(paused);
}

}  // namespace engine
