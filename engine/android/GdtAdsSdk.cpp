/*
 * Hands an SDK result text to one scene object's method, with both names kept as plain strings and
 * resolved at delivery.
 */
#include "engine/android/GdtAdsSdk.h"

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"

namespace engine {

GdtAdsSdk* GdtAdsSdk::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<GdtAdsSdk>() : nullptr;
}

void GdtAdsSdk::SetReceiver(std::string objectName, std::string methodName) {
  objectName_ = std::move(objectName);
  methodName_ = std::move(methodName);
}

bool GdtAdsSdk::DeliverCallback(const std::string& result) {
  if (objectName_.empty() || methodName_.empty()) {
    Debug::LogError("GDT SDK: no callback receiver is set");
    return false;
  }
  // Looking the name up on every delivery means no object pointer is held between callbacks, so
  // the receiver may be created or replaced after SetReceiver.
  GameObject* target = GameObject::Find(objectName_);
  if (!target) {
    Debug::LogError("GDT SDK: callback receiver object '" + objectName_ + "' not found");
    return false;
  }
  // The message entry guards every receiver, so nothing thrown reaches the SDK.
  return target->SendMessage(methodName_, result);
}

}  // namespace engine
