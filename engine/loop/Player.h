#pragma once
// The frame loop: owns the world, the scheduler and the clock, and runs frames in a fixed order.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/ScratchVectors.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Scheduler.h"
#include "engine/loop/Time.h"

namespace engine {

class World;
class WorldHost;

// Per-frame phases that engine services hook into (see docs/design.md for the whole order).
enum class FramePhase {
  Input,         // after fixed steps, before per-frame callbacks: network polling, input events
  CanvasUpdate,  // after late-frame callbacks: layout rebuilds, mesh rebuilds
  Render,        // cameras and canvases draw
  PostRender,    // after the debug GUI, before end-of-frame routines: screenshots
};

struct PlayerSettings {
  bool manualClock = false;
  double frameStep = 1.0 / 60.0;  // manual clock: seconds per frame
  int screenWidth = 1080;
  int screenHeight = 2400;
  std::string packageDir;  // the application package's folder (resources, streaming assets)
  std::string dataDir;     // the persistent data folder
  std::string apkPath;     // the installed application package (APK-style ZIP); empty: none
};

class Player {
 public:
  explicit Player(PlayerSettings settings = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The player whose frame loop is running, else the newest live player made on this thread;
  // engine statics (Time, find by name) read it. A player belongs to the thread that made it.
  static Player* Current();

  const PlayerSettings& settings() const { return settings_; }
  World& world() { return *world_; }
  Scheduler& scheduler() { return scheduler_; }
  const TimeState& time() const { return time_; }
  TimeState& mutableTime() { return time_; }
  const Clock& clock() const { return *clock_; }
  ManualClock* manualClock() { return manualClock_; }  // null with the real clock
  double RealTime() const { return clock_->Now(); }

  void Step();  // one frame
  void RunFrames(int count);
  // Runs until the predicate holds or maxFrames pass; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Runs frames until `seconds` of real (or manual) time have passed or a quit was requested.
  void RunFor(double seconds);

  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Per-player state of an engine service (preferences store, HTTP client, ...), created on
  // first use and destroyed with the player, after its scene objects (whose destroy callbacks
  // may still use them).
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it == services_.end()) {
      auto holder = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
      it = services_.emplace(typeid(T), std::move(holder)).first;
      serviceOrder_.push_back(typeid(T));
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  void SetFocus(bool focused);
  void SetPause(bool paused);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Quit callbacks, then every object is destroyed; called by the destructor if not before.
  void Shutdown();

 private:
  void RunHooks(FramePhase phase);
  void AdvanceTime();
  void Unlink();

  PlayerSettings settings_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  Scheduler scheduler_;
  std::unique_ptr<WorldHost> worldHost_;  // outlives the world, which calls it until its end
  std::unique_ptr<World> world_;
  TimeState time_;
  double lastRealTime_ = 0;
  double fixedAccumulator_ = 0;
  struct Hook {
    int id;
    FramePhase phase;
    std::shared_ptr<const std::function<void()>> fn;  // shared, so a phase holds it without a copy
  };
  std::vector<Hook> hooks_;
  ScratchVectors<int> dueHooks_;  // the ids due in a phase; kept so a frame allocates nothing
  int nextHookId_ = 1;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  Player* previous_ = nullptr;  // the live player made before this one on its thread
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> serviceOrder_;
};

}  // namespace engine
