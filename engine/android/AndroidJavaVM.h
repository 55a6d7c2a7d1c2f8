#pragma once
// The player's Java side: native plug-in classes registered by name. On creation it holds the
// classes an installed package brings along (the player activity and the package's plug-ins,
// see PackagePlugins.h); the host may register more or replace them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/android/JavaValue.h"

namespace engine {

class Player;

class AndroidJavaVM {
 public:
  // The engine's player activity class; its static field "currentActivity" is the activity.
  static constexpr std::string_view kPlayerActivityClass = "com.gamecore.player.PlayerActivity";

  explicit AndroidJavaVM(Player& player);
  ~AndroidJavaVM();
  AndroidJavaVM(const AndroidJavaVM&) = delete;
  AndroidJavaVM& operator=(const AndroidJavaVM&) = delete;

  // The running player's VM; throws AndroidJavaException when no player runs.
  static AndroidJavaVM& Current();

  void RegisterClass(std::string name, std::shared_ptr<JavaClassHandler> handler);
  // Null when no class of that name is registered.
  std::shared_ptr<JavaClassHandler> FindClass(std::string_view name) const;

  // What "restart the application" does on this host; by default it asks the player to quit
  // and marks the restart as requested.
  void SetRestartHandler(std::function<void()> handler) { restart_ = std::move(handler); }
  void RequestRestart();
  bool restartRequested() const { return restartRequested_; }

  Player& player() { return player_; }

 private:
  Player& player_;
  std::map<std::string, std::shared_ptr<JavaClassHandler>, std::less<>> classes_;
  std::function<void()> restart_;
  bool restartRequested_ = false;
};

}  // namespace engine
