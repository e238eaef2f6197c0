#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationState {
  std::filesystem::path persistentDataPath;
  RuntimePlatform platform = RuntimePlatform::Android;
  bool isEditor = false;
  bool isDebugBuild = false;
  std::string companyName = "Marvane";
  std::string productName = "Snug";
  std::string version = "1.0";
  std::string identifier = "com.marvane.snug";
  int targetFrameRate = -1;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool isPaused = false;
  bool isFocused = true;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;  // every OpenURL, in order
};

// Static access to the current runtime's application state.
class Application {
 public:
  static const std::filesystem::path& persistentDataPath();
  static RuntimePlatform platform();
  static bool isEditor();
  static bool isDebugBuild();
  static bool isMobilePlatform();
  static const std::string& companyName();
  static const std::string& productName();
  static const std::string& version();
  static const std::string& identifier();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static NetworkReachability internetReachability();
  // Records the link; nothing is opened on this platform.
  static void OpenURL(const std::string& url);
  // Asks the runtime to quit at the end of the frame (quit notifications are sent then).
  static void Quit();
};

}  // namespace Engine
