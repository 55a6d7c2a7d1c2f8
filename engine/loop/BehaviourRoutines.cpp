// A behaviour's step routines and delayed calls run on the frame loop's scheduler, so the loop
// defines these members of MonoBehaviour; the scene layer below it only declares them.
#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
  if (Player* p = Player::Current()) {
    p->scheduler().StopAllOf(this);
    p->scheduler().CancelInvokes(this, {});
  }
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroying()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    return {};
  }
  Player* p = Player::Current();
  if (!p) return {};
  return p->scheduler().Start(std::move(routine), this);
}

Coroutine MonoBehaviour::StartCoroutine(std::string_view routineName) {
  const std::function<Routine()>* factory = nullptr;
  if (named_)
    if (auto it = named_->routines.find(std::string(routineName)); it != named_->routines.end()) factory = &it->second;
  if (!factory) {
    Debug::LogError("Coroutine '" + std::string(routineName) + "' couldn't be started!");
    return {};
  }
  if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroying()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    return {};
  }
  return Player::Current()->scheduler().Start((*factory)(), this, std::string(routineName));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
  if (routine.state()) routine.state()->Stop();
}

void MonoBehaviour::StopCoroutine(std::string_view routineName) {
  if (Player* p = Player::Current()) p->scheduler().StopNamed(this, routineName);
}

void MonoBehaviour::StopAllCoroutines() {
  if (Player* p = Player::Current()) p->scheduler().StopAllOf(this);
}

void MonoBehaviour::Invoke(std::string_view methodName, float delaySeconds) {
  InvokeRepeating(methodName, delaySeconds, 0);
}

void MonoBehaviour::InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatRate) {
  Player* p = Player::Current();
  if (!p) return;
  if (!HasMethod(methodName)) {
    Debug::LogError("Trying to Invoke method: " + std::string(TypeName()) + "." + std::string(methodName) +
                    " couldn't be called.");
    return;
  }
  p->scheduler().AddInvoke(this, std::string(methodName), p->time().time + std::max(0.0f, delaySeconds), repeatRate);
}

void MonoBehaviour::CancelInvoke() {
  if (Player* p = Player::Current()) p->scheduler().CancelInvokes(this, {});
}

void MonoBehaviour::CancelInvoke(std::string_view methodName) {
  if (Player* p = Player::Current(); p && !methodName.empty()) p->scheduler().CancelInvokes(this, methodName);
}

bool MonoBehaviour::IsInvoking(std::string_view methodName) const {
  Player* p = Player::Current();
  return p && p->scheduler().HasInvoke(this, methodName);
}

void MonoBehaviour::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  named().routines[std::move(name)] = std::move(factory);
}

}  // namespace engine
