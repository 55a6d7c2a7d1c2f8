#pragma once
// Owns every scene object of a player and runs the component lifecycle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"
#include "engine/base/ScratchVectors.h"
#include "engine/scene/FrameCallbackLists.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SharedAssets.h"
#include "engine/scene/WorldHost.h"

namespace engine {

class Player;

class World {
 public:
  World(Player& player, WorldHost& host);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  Player& player() const { return *player_; }
  WorldHost& host() const { return *host_; }

  GameObject* CreateGameObject(std::string name, bool rectTransform = false);
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }
  std::size_t behaviourCount() const { return behaviours_.size(); }
  // Every live script component, in the order they woke.
  std::vector<MonoBehaviour*> Behaviours() const;
  // How many components a per-frame callback's walk visits: those whose type overrides it
  // (the slots of destroyed ones go at the end of the frame).
  std::size_t listedFor(FrameCallback callback) const { return frameLists_.size(callback); }
  // Data assets loaded by path for this world's documents.
  SharedAssets& sharedAssets() { return sharedAssets_; }
  // Temporary lists for the hierarchy walks that run on every reparent, resize and activation.
  struct Scratch {
    ScratchVectors<Ptr<MonoBehaviour>> behaviours;
    ScratchVectors<Ptr<Component>> components;
    ScratchVectors<Ptr<GameObject>> objects;
    ScratchVectors<Transform*> transforms;
  };
  Scratch& scratch() { return scratch_; }

  // Scene objects are built with callbacks held back, then woken together, so that every
  // object of a scene exists before the first creation callback runs. EndBatch wakes the
  // components of the given hierarchies that have not woken yet (Awake, then OnEnable when
  // active and enabled), object by object in hierarchy order; nested batches wake at the
  // outermost end.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch(const std::vector<GameObject*>& roots);
  bool inBatch() const { return batchDepth_ > 0; }

  void SetPersistent(GameObject* root);
  // Destroys every root object that is not kept across scene loads, at once.
  void UnloadSceneObjects();
  const std::string& activeSceneName() const { return activeSceneName_; }
  void SetActiveSceneName(std::string name) { activeSceneName_ = std::move(name); }

  void Destroy(Object* object, float delaySeconds);
  void DestroyImmediate(Object* object);

  // Frame phases.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunOnGUI();
  void FlushDestroys();
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void DestroyAll();

  // Used by GameObject, Behaviour and Transform.
  void OnComponentAttached(Component* component);
  void OnBehaviourEnabledChanged(Behaviour* behaviour, bool enabled);
  void RefreshActivation(GameObject* object);
  // Runs one callback, catching and logging what it throws so that the frame goes on.
  template <class F>
  static void Guard(MonoBehaviour* target, F&& callback);

 private:
  SharedAssets sharedAssets_;
  Scratch scratch_;
  void Wake(Component* component);
  void WakeBuilt(GameObject* object);
  void Activate(GameObject* object);
  void Deactivate(GameObject* object);
  void DestroyNow(Object* object);
  void DestroyNowUnqueued(Object* object);
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component, bool objectGoing);
  void ForgetBehaviour(MonoBehaviour* behaviour);
  // Every change to what makes a behaviour callable goes through these, so the per-frame lists
  // stay current.
  void SetActiveInHierarchy(GameObject* object, bool active);
  void RefreshRunnable(MonoBehaviour* behaviour);
  void RunPhase(FrameCallback callback);
  template <class F>
  void Broadcast(F&& callback);

  Player* player_;
  WorldHost* host_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<MonoBehaviour*> behaviours_;  // woken, in wake order; null slots compacted at flush
  FrameCallbackLists frameLists_;           // the same order, per callback, overriders only
  std::vector<Ptr<MonoBehaviour>> pendingStart_;
  struct PendingDestroy {
    Ptr<Object> target;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::string activeSceneName_;
  std::vector<Ptr<GameObject>> batchRoots_;
  int batchDepth_ = 0;
  // Immediate destructions asked for by the callbacks of one under way; run right after it.
  std::vector<Ptr<Object>> destroyQueue_;
  int destroyDepth_ = 0;
  bool needsCompaction_ = false;
};

template <class F>
void World::Guard(MonoBehaviour* target, F&& callback) {
  try {
    callback();
  } catch (...) {
    Debug::Write(LogType::Exception, CurrentErrorText("unknown exception in a callback of " +
                                                      (target ? target->name() : std::string("?"))));
  }
}

}  // namespace engine
