/*
 * Forwards an SDK result to the one bound entry function.
 */
#include "engine/android/GroMoreAdsSdk.h"

#include "engine/base/Debug.h"
#include "engine/loop/Player.h"

namespace engine {

GroMoreAdsSdk* GroMoreAdsSdk::Current() {
  Player* p = Player::Current();
  return p ? &p->Service<GroMoreAdsSdk>() : nullptr;
}

bool GroMoreAdsSdk::DeliverCallback(const std::string& result, const std::any& sdkObject) {
  if (!entry_) {
    Debug::LogError("GroMore SDK: no callback entry is bound");
    return false;
  }
  // Assigning entry_ during the call would destroy the callable that is running; the copy keeps it
  // alive.
  const Entry entry = entry_;  // the entry may rebind itself
  entry(result, sdkObject);
  return true;
}

}  // namespace engine
