#pragma once
// The ad objects of the simulated ads service: full-screen ads (interstitial,
// rewarded, app-open) that load by ad-unit identifier, report whether they can
// be shown, show once and are destroyed, and the banner view that loads into a
// view which can be shown, hidden and destroyed.
//
// Calls are made on the main thread. Events arrive on a worker thread of the
// service; a destroyed ad sends no further events.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/MobileAdsTypes.h"

namespace Engine::Services {

namespace detail {
struct MobileAdsCore;
}

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return m_Format; }
  const std::string& adUnitId() const { return m_AdUnitId; }
  std::uint64_t id() const { return m_Lane; }

  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const { return !m_Shown && !destroyed(); }
  bool shown() const { return m_Shown; }
  bool destroyed() const { return m_Destroyed.load(std::memory_order_acquire); }
  // Opened and not closed or destroyed yet (main thread): it covers the game.
  bool onScreen() const { return m_OnScreen; }

  // Replaces the event set; safe while events are being delivered.
  void SetEvents(FullScreenContentEvents events);
  // Releases the ad; it sends no further events. Destroying twice is harmless.
  void Destroy();

 protected:
  FullScreenAd(std::weak_ptr<detail::MobileAdsCore> core, AdFormat format, std::string adUnitId, std::uint64_t lane);
  // Shows the ad with the next scripted outcome; onReward is called for a
  // rewarded ad that was watched to the end.
  void StartShow(std::function<void(const Reward&)> onReward);

 private:
  FullScreenContentEvents Events() const;
  void Fire(double delay, std::function<void(const FullScreenContentEvents&)> deliver);
  void LeaveScreen();

  std::weak_ptr<detail::MobileAdsCore> m_Core;
  AdFormat m_Format;
  std::string m_AdUnitId;
  std::uint64_t m_Lane;
  bool m_Shown = false;     // main thread
  bool m_OnScreen = false;  // main thread
  std::atomic<bool> m_Destroyed{false};
  mutable std::mutex m_EventsLock;
  FullScreenContentEvents m_Events;
};

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(std::weak_ptr<detail::MobileAdsCore> core, std::string adUnitId, std::uint64_t lane)
      : FullScreenAd(std::move(core), AdFormat::Interstitial, std::move(adUnitId), lane) {}
  void Show() { StartShow(nullptr); }
};

class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(std::weak_ptr<detail::MobileAdsCore> core, std::string adUnitId, std::uint64_t lane)
      : FullScreenAd(std::move(core), AdFormat::Rewarded, std::move(adUnitId), lane) {}
  // onUserEarnedReward arrives on a worker thread, before the close.
  void Show(std::function<void(const Reward&)> onUserEarnedReward) { StartShow(std::move(onUserEarnedReward)); }
};

class AppOpenAd : public FullScreenAd {
 public:
  AppOpenAd(std::weak_ptr<detail::MobileAdsCore> core, std::string adUnitId, std::uint64_t lane)
      : FullScreenAd(std::move(core), AdFormat::AppOpen, std::move(adUnitId), lane) {}
  void Show() { StartShow(nullptr); }
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::weak_ptr<detail::MobileAdsCore> core, std::string adUnitId, AdSize size, AdPosition position,
             std::uint64_t lane);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& adUnitId() const { return m_AdUnitId; }
  AdSize size() const { return m_Size; }
  AdPosition position() const { return m_Position; }
  std::uint64_t id() const { return m_Lane; }

  void SetEvents(BannerViewEvents events);
  // Loads a new ad into the view (the outcome is the banner format's next one).
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Releases the view; later calls do nothing and are reported in the journal.
  void Destroy();

  // Main thread.
  bool visible() const { return m_Visible; }
  bool destroyed() const { return m_Destroyed.load(std::memory_order_acquire); }
  int loadCount() const { return m_LoadCount; }
  int destroyCalls() const { return m_DestroyCalls; }

 private:
  BannerViewEvents Events() const;

  std::weak_ptr<detail::MobileAdsCore> m_Core;
  std::string m_AdUnitId;
  AdSize m_Size;
  AdPosition m_Position;
  std::uint64_t m_Lane;
  bool m_Visible = true;  // a new view shows its ad once one has loaded
  int m_LoadCount = 0;
  int m_DestroyCalls = 0;
  std::atomic<bool> m_Destroyed{false};
  mutable std::mutex m_EventsLock;
  BannerViewEvents m_Events;
};

}  // namespace Engine::Services
