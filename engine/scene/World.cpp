/*
 * Runs the life of scene objects and their scripts, from creation through waking, starting and
 * frame callbacks to teardown. objects_ owns the game objects, while behaviours_, frameLists_ and
 * pendingStart_ only refer to scripts that have woken. A script passes from Wake to pendingStart_,
 * and RunStarts then makes it runnable for the frame phases. Destruction funnels through
 * DestroyNow, which queues requests made by callbacks of a destruction already under way. Since
 * callbacks may destroy, move or switch off objects, walks work on copied lists of Ptr handles and
 * test them again as they go. FlushDestroys carries out due destroys and closes the gaps left in
 * the lists.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Debug.h"
#include "engine/scene/RectTransform.h"

namespace engine {

World::World(Player& player, WorldHost& host) : player_(&player), host_(&host) {}

// Teardown still calls StopRoutinesOf and CancelInvokesOf on the host, so the host must outlive
// the world.
World::~World() { DestroyAll(); }

GameObject* World::CreateGameObject(std::string name, bool rectTransform) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  std::unique_ptr<Transform> transform;
  if (rectTransform) {
    transform = std::make_unique<RectTransform>();
  } else {
    transform = std::make_unique<Transform>();
  }
  // The transform is wired up by hand instead of through OnComponentAttached. Marking it awoken
  // here keeps WakeBuilt and Activate from passing it to Wake.
  transform->gameObject_ = raw;
  transform->awoken_ = true;
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  objects_.push_back(std::move(object));
  return raw;
}

// Finds active objects only. A name with a slash is matched from a root object, with or without a
// leading slash: "/A/B/C" gives first "A" and rest "B/C", and "A/B" also requires A to be a root.
// If several roots share the name, the search moves on to the next one when the rest of the path
// isn't found under the first.
GameObject* World::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    bool fromRoot = name.front() == '/';
    std::string_view path = fromRoot ? name.substr(1) : name;
    const auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "/Root" names the root object itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& o : objects_) {
      if (o->transform_->parent() || o->name() != first || !o->activeInHierarchy_) continue;
      if (rest.empty()) return o.get();
      if (Transform* t = o->transform_->Find(rest); t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform_->parent()) roots.push_back(o.get());
  return roots;
}

// ForgetBehaviour leaves null slots behind until the next flush, so they are filtered out here.
// The result is a copy, which lets callers run callbacks that add to behaviours_, but its raw
// pointers don't show when a script dies.
std::vector<MonoBehaviour*> World::Behaviours() const {
  std::vector<MonoBehaviour*> out;
  for (MonoBehaviour* b : behaviours_)
    if (b) out.push_back(b);
  return out;
}

void World::EndBatch(const std::vector<GameObject*>& roots) {
  // A batch ended inside another one leaves its roots to the outermost end.
  batchRoots_.insert(batchRoots_.end(), roots.begin(), roots.end());
  if (batchDepth_ > 0 && --batchDepth_ > 0) return;
  // Swapping empties batchRoots_ before any callback runs, so a batch opened and ended by an Awake
  // collects its roots in a fresh list instead of growing the one being walked.
  std::vector<Ptr<GameObject>> pending;
  pending.swap(batchRoots_);
  for (auto& root : pending)
    if (GameObject* go = root.get()) WakeBuilt(go);
}

void World::WakeBuilt(GameObject* object) {
  // Objects built in a batch already carry their final active flags; only components that have
  // not woken get their creation callbacks, object by object in hierarchy order.
  Ptr<GameObject> alive(object);
  // Nothing below an inactive object can be active, so the whole subtree is skipped. Its scripts
  // stay unwoken until Activate reaches them.
  if (!object->activeInHierarchy_) return;
  for (const Ptr<Component>& c : object->ComponentRefs()) {
    if (!alive || !object->activeInHierarchy_) return;
    if (c && !c->awoken_ && !c->destroying_) Wake(c.get());
  }
  // The children are copied because a callback in one child's subtree may reparent or destroy its
  // siblings, which would change the live list during the walk.
  std::vector<Ptr<GameObject>> children;
  for (Transform* t : object->transform_->children()) children.emplace_back(t->gameObject());
  for (auto& child : children)
    if (GameObject* go = child.get(); go && alive) WakeBuilt(go);
}

// Only the flag on a root counts, because UnloadSceneObjects looks at nothing but roots. For a
// child object the warning is logged and the topmost ancestor is kept instead, along with
// everything under it.
void World::SetPersistent(GameObject* root) {
  if (!root) return;
  if (root->transform_->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
    root = root->transform_->root()->gameObject();
  }
  root->persistent_ = true;
}

void World::UnloadSceneObjects() {
  // Weak: one root's destroy callbacks may destroy another.
  const std::vector<GameObject*> current = RootObjects();
  std::vector<Ptr<GameObject>> roots(current.begin(), current.end());
  for (const Ptr<GameObject>& root : roots)
    if (root && !root->persistent_) DestroyNow(root.get());
}

// Components that aren't scripts have no creation callbacks and count as awoken at once. A script
// attached during a batch or to an inactive object stays unwoken here, to be picked up later by
// WakeBuilt or Activate.
void World::OnComponentAttached(Component* component) {
  GameObject* go = component->gameObject_;
  auto* mb = dynamic_cast<MonoBehaviour*>(component);
  if (!mb) {
    component->awoken_ = true;
    return;
  }
  // A component added to an object that is being destroyed goes with it unwoken.
  if (batchDepth_ == 0 && go->activeInHierarchy_ && !go->destroying_) Wake(component);
}

void World::Wake(Component* component) {
  auto* mb = dynamic_cast<MonoBehaviour*>(component);
  // Set before any callback, so that a walk started from inside Awake doesn't wake the same
  // component a second time.
  component->awoken_ = true;
  if (!mb) return;
  // The slot is the script's index in behaviours_, which lets ForgetBehaviour find it without a
  // search.
  mb->worldSlot_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(mb);
  frameLists_.Add(*mb, false);  // callable once started
  Ptr<MonoBehaviour> alive(mb);
  Guard(mb, [&] { mb->Awake(); });
  // Awake may have destroyed the script, or disabled it or its object. In the latter case OnEnable
  // and the queueing for Start are left to OnBehaviourEnabledChanged or Activate.
  if (!alive || mb->IsDestroying()) return;
  if (mb->enabled_ && mb->gameObject_->activeInHierarchy_) {
    Guard(mb, [&] { mb->OnEnable(); });
    if (alive && !mb->started_) pendingStart_.push_back(alive);
  }
}

// Expects the object's own activeInHierarchy_ to be raised already. Scripts get their callbacks
// before any child is switched on, so activation spreads from parent to child.
void World::Activate(GameObject* object) {
  Ptr<GameObject> alive(object);
  auto refs = scratch_.components.Borrow();
  object->AppendComponentRefs(*refs);
  for (const Ptr<Component>& component : *refs) {
    if (!alive || !object->activeInHierarchy_) return;
    Component* c = component.get();
    if (!c) continue;  // destroyed by an earlier callback of this walk
    // Wake calls OnEnable itself when it applies, so falling through to the code below would call
    // it twice.
    if (!c->awoken_) {
      Wake(c);
      continue;
    }
    auto* mb = dynamic_cast<MonoBehaviour*>(c);
    if (mb && mb->enabled_ && component) {
      Guard(mb, [&] { mb->OnEnable(); });
      if (component && !mb->started_) pendingStart_.push_back(Ptr<MonoBehaviour>(mb));
    }
  }
  auto children = scratch_.objects.Borrow();
  for (Transform* t : object->transform_->children()) children->emplace_back(t->gameObject());
  for (auto& child : *children) {
    GameObject* go = child.get();
    if (!go || !alive || !object->activeInHierarchy_) continue;
    // A child switched off by its own activeSelf_ stays off with its subtree. One whose flag is
    // already up was switched on by an earlier callback and must not be activated again.
    if (go->activeSelf_ && !go->activeInHierarchy_) {
      SetActiveInHierarchy(go, true);
      if (batchDepth_ == 0) Activate(go);
    }
  }
}

// Runs after the object's flag has been lowered, so OnDisable already sees it as inactive and its
// scripts are no longer runnable.
void World::Deactivate(GameObject* object) {
  Ptr<GameObject> alive(object);
  auto refs = scratch_.components.Borrow();
  object->AppendComponentRefs(*refs);
  for (const Ptr<Component>& c : *refs) {
    auto* mb = dynamic_cast<MonoBehaviour*>(c.get());
    if (!mb || !mb->awoken_) continue;
    // Routines stop even for a disabled script, whereas OnDisable goes only to an enabled one,
    // which keeps it paired with OnEnable.
    host_->StopRoutinesOf(mb);
    if (mb->enabled_) Guard(mb, [&] { mb->OnDisable(); });
    if (!alive) return;
  }
  auto children = scratch_.objects.Borrow();
  for (Transform* t : object->transform_->children()) children->emplace_back(t->gameObject());
  for (auto& child : *children) {
    GameObject* go = child.get();
    if (go && go->activeInHierarchy_) {
      SetActiveInHierarchy(go, false);
      Deactivate(go);
    }
  }
}

// Derives the effective flag from activeSelf_ and the parent, and acts only on a change. For
// example, an object with activeSelf_ true under an inactive parent is off; moved under an active
// parent, it turns on and Activate runs once.
void World::RefreshActivation(GameObject* object) {
  Transform* parent = object->transform_->parent();
  bool should = object->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (should == object->activeInHierarchy_) return;
  SetActiveInHierarchy(object, should);
  if (batchDepth_ > 0) {
    // Flags only; callbacks run when the batch ends.
    for (GameObject* d : object->Descendants(false)) {
      // Each flag is computed from the parent's, so this relies on Descendants listing parents
      // before their children.
      Transform* p = d->transform_->parent();
      SetActiveInHierarchy(d, d->activeSelf_ && p->gameObject()->activeInHierarchy_);
    }
    return;
  }
  if (should) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void World::OnBehaviourEnabledChanged(Behaviour* behaviour, bool enabled) {
  auto* mb = dynamic_cast<MonoBehaviour*>(behaviour);
  // Comes before the early return because the frame lists must follow the enabled flag even when
  // no callback is due.
  if (mb) RefreshRunnable(mb);
  if (!mb || !mb->awoken_ || !mb->gameObject_->activeInHierarchy_ || mb->IsDestroying()) return;
  if (enabled) {
    Guard(mb, [&] { mb->OnEnable(); });
    if (!mb->started_) pendingStart_.push_back(Ptr<MonoBehaviour>(mb));
  } else {
    Guard(mb, [&] { mb->OnDisable(); });
  }
}

// Only queues the request; FlushDestroys carries it out. A delay of 2 at scene time 10 falls due
// at 12, and a negative delay counts as zero. Asking twice is harmless: once the first entry has
// destroyed the object, the second holds an empty Ptr and is dropped.
void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  pendingDestroy_.push_back({Ptr<Object>(object), host_->SceneTime() + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
  if (object) DestroyNow(object);
}

void World::DestroyNow(Object* object) {
  if (object->destroying_) return;
  if (destroyDepth_ > 0) {
    // A destroy callback destroying more (its parent, its own object) would free what the
    // destruction under way still walks: it waits until that one is done.
    destroyQueue_.emplace_back(object);
    return;
  }
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  {
    // The inner scope ends before the queue is drained. With the depth back at zero, the queued
    // calls below do their work instead of queueing themselves again.
    Depth depth(destroyDepth_);
    DestroyNowUnqueued(object);
  }
  while (!destroyQueue_.empty()) {
    Ptr<Object> next = destroyQueue_.front();
    // Removed before it runs, because the nested DestroyNow drains this same queue and would
    // otherwise meet the entry again.
    destroyQueue_.erase(destroyQueue_.begin());
    if (Object* o = next.get()) DestroyNow(o);
  }
}

void World::DestroyNowUnqueued(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    // A game object's transform_ is used without a null check all through the world, so it can
    // only go together with its object.
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Can't destroy Transform component of '" + c->name() +
                      "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
      return;
    }
    // The object's own teardown ends its components, each callback once and in order.
    if (c->gameObject_->destroying_) return;
    DestroyComponentNow(c, false);
  }
}

void World::DestroyObjectNow(GameObject* object) {
  std::unordered_set<GameObject*> set;
  // Objects that the callbacks below put under the dying tree go with it, in later rounds.
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> doomed;
    // The set filters out objects handled in earlier rounds. Without new arrivals, round 1 finds
    // nothing and the loop ends; the cap of 8 stops callbacks that keep adding children.
    for (GameObject* go : object->Descendants(true))
      if (set.insert(go).second) doomed.push_back(go);
    if (doomed.empty()) break;
    // The whole round is marked before the first callback, so a script that a callback adds to any
    // of these objects is left unwoken by OnComponentAttached.
    for (GameObject* go : doomed) go->destroying_ = true;
    // Disable first (while the hierarchy is intact), then the destroy callbacks.
    for (GameObject* go : doomed) {
      for (const Ptr<Component>& c : go->ComponentRefs()) {
        auto* mb = dynamic_cast<MonoBehaviour*>(c.get());
        if (mb && mb->awoken_ && mb->enabled_ && go->activeInHierarchy_ && !mb->destroying_)
          Guard(mb, [&] { mb->OnDisable(); });
      }
    }
    for (GameObject* go : doomed)
      for (const Ptr<Component>& c : go->ComponentRefs())
        if (c) DestroyComponentNow(c.get(), true);
  }
  // Cut every link from a surviving parent: the root's, and any a callback made by moving a
  // dying object elsewhere.
  for (GameObject* go : set) {
    Transform* parent = go->transform_->parent();
    if (!parent || set.count(parent->gameObject())) continue;
    std::erase(parent->children_, go->transform_);
    go->transform_->parent_ = nullptr;
    Transform::NotifyChildrenChanged(parent);
  }
  // Delete children before parents so no destructor sees a dangling parent.
  std::vector<std::unique_ptr<GameObject>> graveyard;
  // Ownership moves out first, so the destructors run only once objects_ is whole again.
  std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
    if (!set.count(o.get())) return false;
    graveyard.push_back(std::move(o));
    return true;
  });
  std::reverse(graveyard.begin(), graveyard.end());
  graveyard.clear();
}

// With objectGoing set, OnDisable has already been sent by DestroyObjectNow and the component
// stays in its list, to be freed with the object. Otherwise this sends OnDisable itself, then
// removes and frees the component.
void World::DestroyComponentNow(Component* component, bool objectGoing) {
  if (component->destroying_ && !objectGoing) return;
  component->destroying_ = true;
  if (auto* mb = dynamic_cast<MonoBehaviour*>(component)) {
    frameLists_.SetRunnable(*mb, false);
    if (mb->awoken_) {
      if (!objectGoing && mb->enabled_ && mb->gameObject_->activeInHierarchy_) Guard(mb, [&] { mb->OnDisable(); });
      Guard(mb, [&] { mb->OnDestroy(); });
    }
    host_->StopRoutinesOf(mb);
    host_->CancelInvokesOf(mb);
    ForgetBehaviour(mb);
  }
  if (!objectGoing) {
    auto& list = component->gameObject_->components_;
    // Holds the component until the end of the block, so it is freed after its slot has left the
    // list.
    std::unique_ptr<Component> doomed;
    for (auto& c : list)
      if (c.get() == component) doomed = std::move(c);
    std::erase(list, nullptr);
  }
}

// Empties the slot instead of erasing it, so the other scripts' indices stay valid. Forgetting B
// in [A, B, C] leaves [A, null, C] with C still at 2; the next flush makes it [A, C] and moves C
// to 1.
void World::ForgetBehaviour(MonoBehaviour* behaviour) {
  if (behaviour->worldSlot_ >= 0 && behaviour->worldSlot_ < static_cast<int>(behaviours_.size()) &&
      behaviours_[behaviour->worldSlot_] == behaviour) {
    behaviours_[behaviour->worldSlot_] = nullptr;
    needsCompaction_ = true;
  }
  behaviour->worldSlot_ = -1;
  frameLists_.Remove(*behaviour);
}

// Changes this one object and runs no callbacks; descendants and callbacks are up to the caller.
void World::SetActiveInHierarchy(GameObject* object, bool active) {
  object->activeInHierarchy_ = active;
  for (const auto& c : object->components_)
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) RefreshRunnable(mb);
}

// Works the answer out afresh from all the flags, so it can be called after any change in any
// order. Requiring started_ keeps frame callbacks from running before Start.
void World::RefreshRunnable(MonoBehaviour* mb) {
  frameLists_.SetRunnable(
      *mb, mb->started_ && mb->enabled_ && mb->gameObject_ && mb->gameObject_->activeInHierarchy_ && !mb->destroying_);
}

void World::RunPhase(FrameCallback callback) {
  frameLists_.Walk(callback, [](MonoBehaviour& mb, FrameCallbackCall call) { Guard(&mb, [&] { call(mb); }); });
}

void World::RunStarts() {
  for (int pass = 0; pass < 8 && !pendingStart_.empty(); ++pass) {
    std::vector<Ptr<MonoBehaviour>> batch;
    // Scripts woken by a Start land in the emptied queue and start in the next pass of this same
    // call. After 8 passes the rest wait for the next call.
    batch.swap(pendingStart_);
    for (auto& p : batch) {
      MonoBehaviour* mb = p.get();
      if (!mb || mb->started_ || mb->destroying_) continue;
      if (!mb->enabled_ || !mb->gameObject_->activeInHierarchy_) continue;  // queued again when enabled
      // Set before Start runs, so a script queued twice starts once, and one whose Start throws
      // still counts as started and gets its frame callbacks.
      mb->started_ = true;
      RefreshRunnable(mb);
      if (mb->frameCallbacks_->overridden & FrameCallbackBit(FrameCallback::Start)) Guard(mb, [&] { mb->Start(); });
    }
  }
}

void World::RunFixedUpdate() { RunPhase(FrameCallback::FixedUpdate); }
void World::RunUpdate() { RunPhase(FrameCallback::Update); }
void World::RunLateUpdate() { RunPhase(FrameCallback::LateUpdate); }
void World::RunOnGUI() { RunPhase(FrameCallback::OnGUI); }

void World::FlushDestroys() {
  if (!pendingDestroy_.empty()) {
    double now = host_->SceneTime();
    // Due entries are moved out before anything is destroyed, because callbacks may call Destroy
    // and add to pendingDestroy_. Those additions wait for the next flush, even with no delay.
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroy_, [&](PendingDestroy& p) {
      if (!p.target) return true;
      if (p.at > now) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (auto& p : due)
      if (Object* o = p.target.get()) DestroyNow(o);
  }
  if (needsCompaction_) {
    std::erase(behaviours_, nullptr);
    // Closing the gaps shifts the later scripts, so their slots must be renumbered before
    // ForgetBehaviour uses them again.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldSlot_ = static_cast<int>(i);
    needsCompaction_ = false;
  }
  frameLists_.Compact();
}

// Reaches woken scripts whose object is active at the moment of their turn. enabled_ isn't tested,
// so disabled scripts are called too.
template <class F>
void World::Broadcast(F&& callback) {
  // Weak: a callback may destroy later receivers.
  std::vector<Ptr<MonoBehaviour>> all;
  for (MonoBehaviour* mb : Behaviours()) all.emplace_back(mb);
  for (auto& p : all)
    if (MonoBehaviour* mb = p.get(); mb && mb->gameObject_->activeInHierarchy_) Guard(mb, [&] { callback(mb); });
}

void World::BroadcastFocus(bool focused) {
  Broadcast([focused](MonoBehaviour* mb) { mb->OnApplicationFocus(focused); });
}

void World::BroadcastPause(bool paused) {
  Broadcast([paused](MonoBehaviour* mb) { mb->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
  Broadcast([](MonoBehaviour* mb) { mb->OnApplicationQuit(); });
}

// Takes persistent roots as well. Callbacks may create new objects, hence the repeated passes;
// whatever is left after 16 is freed by objects_.clear() without destroy callbacks.
void World::DestroyAll() {
  for (int pass = 0; pass < 16 && !objects_.empty(); ++pass) {
    const std::vector<GameObject*> current = RootObjects();
    std::vector<Ptr<GameObject>> roots(current.begin(), current.end());
    for (const Ptr<GameObject>& root : roots)
      if (root) DestroyNow(root.get());
  }
  frameLists_.Clear();  // before the objects go: it resets what it listed
  objects_.clear();
  behaviours_.clear();
  pendingStart_.clear();
  pendingDestroy_.clear();
}

}  // namespace engine
