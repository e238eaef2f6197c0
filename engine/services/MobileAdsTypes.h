#pragma once
// Value types of the simulated mobile ads service: errors, paid values, rewards,
// banner sizes and positions, requests, and the event sets an app attaches to
// an ad. They keep the shapes a mobile ads SDK hands to an app.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Services {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
inline constexpr int k_AdFormatCount = 4;
std::string_view ToString(AdFormat format);

// Error codes the service reports, in the style of an ads SDK.
enum class AdErrorCode : int {
  InternalError = 0,
  InvalidRequest = 1,  // e.g. an empty ad-unit identifier
  NetworkError = 2,
  NoFill = 3,
  AdAlreadyUsed = 4,   // a full-screen ad can be shown once
  AdNotReady = 5,      // shown before it loaded, or after it was destroyed
  ShowFailed = 6,      // the full-screen content could not open
};

// A load, show or consent error: a code and a message.
struct AdError {
  int code = 0;
  std::string message;

  std::string ToString() const;
};

// The value of one paid event.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

enum class AdPosition { Top = 0, Bottom = 1, Center = 2, TopLeft = 3, TopRight = 4, BottomLeft = 5, BottomRight = 6 };

struct AdSize {
  static constexpr int k_FullWidth = -1;
  int width = 320;
  int height = 50;

  // The anchored adaptive banner size for portrait at a width in density-free
  // pixels; k_FullWidth asks for the full width of the device's screen.
  static AdSize AnchoredAdaptivePortrait(int width);
  bool operator==(const AdSize&) const = default;
};

// An ad request; the game sends an empty one.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct InitializationStatus {
  bool ready = true;
};

// Events of a full-screen ad (interstitial, rewarded, app-open). They arrive on
// one of the service's worker threads, never inside a call of the app.
struct FullScreenContentEvents {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToOpen;
};

// Events of a banner view, on a worker thread like the others.
struct BannerViewEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

enum class AppState { Foreground = 0, Background = 1 };

}  // namespace Engine::Services
