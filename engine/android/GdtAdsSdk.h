#pragma once
// Stand-in for the GDT ad SDK's native side. The SDK answers through the player's native
// message entry: one text to a method of a scene object, both named when the game sets up the
// receiver. Tests drive it to play the SDK's callbacks.
#include <string>
#include <string_view>

namespace engine {

class Player;

class GdtAdsSdk {
 public:
  explicit GdtAdsSdk(Player&) {}

  // The running player's SDK; null when no player runs.
  static GdtAdsSdk* Current();

  void SetReceiver(std::string objectName, std::string methodName);
  const std::string& receiverObject() const { return objectName_; }
  const std::string& receiverMethod() const { return methodName_; }

  // Sends `result` to the receiver's method.
  // False, with an error logged, when no receiver is set or no active object of that name has
  // the method.
  bool DeliverCallback(const std::string& result);

 private:
  std::string objectName_;
  std::string methodName_;
};

}  // namespace engine
