#pragma once
// Application services of the running player: folders, identity, reachability and quit.
#include <string>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};
enum class RuntimePlatform { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8, WebGLPlayer = 17 };

class Application {
 public:
  // The persistent data folder (PlayerSettings::dataDir), created on first use.
  static std::string persistentDataPath();
  // The shipped streaming-assets folder; on the Android stand-in the "jar:file://{apk}!/assets" form.
  static std::string streamingAssetsPath();
  // The unpacked package folder the player runs from.
  static std::string dataPath();
  // Identity from the package's "app.json" (identifier, productName, installerName, buildGUID, version).
  static std::string identifier();
  static std::string productName();
  static std::string installerName();
  static std::string buildGUID();
  static std::string version();
  static RuntimePlatform platform();
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability value);  // the host (or a test) sets it
  static void Quit();
  static bool isQuitRequested();
};

}  // namespace engine
