/*
 * Maps Java class names to shared handlers for one player, filled with the package's classes
 * during construction, so later registrations replace those of the same name.
 */
#include "engine/android/AndroidJavaVM.h"

#include "engine/android/PackagePlugins.h"
#include "engine/loop/Player.h"

namespace engine {

AndroidJavaVM::AndroidJavaVM(Player& player) : player_(player) { RegisterPackagePlugins(*this); }

AndroidJavaVM::~AndroidJavaVM() = default;

AndroidJavaVM& AndroidJavaVM::Current() {
  Player* player = Player::Current();
  if (player == nullptr)
    throw AndroidJavaException("java.lang.IllegalStateException: no Java VM (no player is running)");
  return player->Service<AndroidJavaVM>();
}

void AndroidJavaVM::RegisterClass(std::string name, std::shared_ptr<JavaClassHandler> handler) {
  classes_[std::move(name)] = std::move(handler);
}

std::shared_ptr<JavaClassHandler> AndroidJavaVM::FindClass(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

void AndroidJavaVM::RequestRestart() {
  // The flag is set before the handler runs, so the handler already sees the request; an installed
  // handler replaces the quit.
  restartRequested_ = true;
  if (restart_) {
    restart_();
  } else {
    player_.RequestQuit();
  }
}

}  // namespace engine
