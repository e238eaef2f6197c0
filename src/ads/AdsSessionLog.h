#pragma once
// One line per ad shown, per full-screen ad closed and per reward paid, for
// the headless runner:
//   "ad shown: interstitial (unit ca-app-...)"
//   "ad closed: interstitial (unit ca-app-...)"
//   "reward paid: LevelCompleted_ClaimRV"
// Shows and closes come from the ads service (each ad that goes on or leaves
// the screen), rewards from the global rewarded-video channel. Create it after the runtime and destroy
// it before; it writes nothing once destroyed, even through channels that
// copied its handler.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "src/ads/AdEventChannels.h"
#include "engine/services/MobileAdsTypes.h"

namespace BrevikSDKSlim {

class AdsSessionLog {
 public:
  using Writer = std::function<void(const std::string& line)>;

  explicit AdsSessionLog(Writer writer);
  ~AdsSessionLog();
  AdsSessionLog(const AdsSessionLog&) = delete;
  AdsSessionLog& operator=(const AdsSessionLog&) = delete;

  int adsShown() const { return m_State->adsShown; }
  int adsShown(Engine::Services::AdFormat format) const {
    return m_State->shownByFormat[static_cast<std::size_t>(format)];
  }
  int rewardsPaid() const { return m_State->rewardsPaid; }

 private:
  struct State {
    Writer writer;
    bool alive = true;
    int adsShown = 0;
    std::array<int, Engine::Services::k_AdFormatCount> shownByFormat{};
    int rewardsPaid = 0;
  };
  std::shared_ptr<State> m_State;
  RewardVideoEvents::RewardVideoClose m_RewardHook;
  int m_ShowListener = 0;
  int m_CloseListener = 0;
};

}  // namespace BrevikSDKSlim
