#pragma once
// Stand-in for the GroMore (Pangle) ad SDK's native side. The SDK answers through one static
// entry of the game, bound when the game is built, with a result text and an SDK object. Tests
// drive it to play the SDK's callbacks.
#include <any>
#include <functional>
#include <string>

namespace engine {

class Player;

class GroMoreAdsSdk {
 public:
  using Entry = std::function<void(const std::string& result, const std::any& sdkObject)>;

  explicit GroMoreAdsSdk(Player&) {}

  // The running player's SDK; null when no player runs.
  static GroMoreAdsSdk* Current();

  void SetCallbackEntry(Entry entry) { entry_ = std::move(entry); }

  // Calls the entry with both values as they are; false, with an error logged, without an entry.
  // An exception from the entry unwinds into this call, as it would into the SDK's frame.
  bool DeliverCallback(const std::string& result, const std::any& sdkObject);

 private:
  Entry entry_;
};

}  // namespace engine
