/*
 * Counts and writes ad activity from two sources: the global reward channel and the ads service's
 * listeners. Their handlers share one State, held strongly by the log and weakly by them, so a
 * handler that outlives the log finds nothing to write to.
 */
#include "src/ads/AdsSessionLog.h"

#include "src/ads/AdsManager.h"
#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"

namespace BrevikSDKSlim {

AdsSessionLog::AdsSessionLog(Writer writer) : m_State(std::make_shared<State>()) {
  m_State->writer = std::move(writer);
  std::weak_ptr<State> state = m_State;
  m_RewardHook = RewardVideoEvents::RewardVideoClose([state](const std::string& placement, bool success) {
    auto s = state.lock();
    // A video closed without success is neither counted nor written.
    if (!s || !s->alive || !success) return;
    ++s->rewardsPaid;
    if (s->writer) s->writer("reward paid: " + placement);
  });
  AdsManagerBase::RewardVideoEventsGlobal.CloseEvent += m_RewardHook;
  // Builds both listeners; only the one with shown set counts. One interstitial shown and closed
  // writes two lines but raises adsShown from 0 to 1.
  const auto line = [state](const char* what, bool shown) {
    return [state, what, shown](Engine::Services::AdFormat format, const std::string& unit) {
      auto s = state.lock();
      if (!s || !s->alive) return;
      if (shown) {
        ++s->adsShown;
        ++s->shownByFormat[static_cast<std::size_t>(format)];
      }
      if (s->writer)
        s->writer(std::string(what) + std::string(Engine::Services::ToString(format)) + " (unit " + unit + ")");
    };
  };
  auto& ads = Engine::Runtime::Current().Service<Engine::Services::MobileAds>();
  m_ShowListener = ads.AddShowListener(line("ad shown: ", true));
  m_CloseListener = ads.AddCloseListener(line("ad closed: ", false));
}

AdsSessionLog::~AdsSessionLog() {
  m_State->alive = false;
  AdsManagerBase::RewardVideoEventsGlobal.CloseEvent -= m_RewardHook;
  // The reward channel is static and can be left at any time, but the listeners can be removed
  // only while a runtime exists.
  if (Engine::Runtime::HasCurrent()) {
    auto& ads = Engine::Runtime::Current().Service<Engine::Services::MobileAds>();
    ads.RemoveShowListener(m_ShowListener);
    ads.RemoveCloseListener(m_CloseListener);
  }
}

}  // namespace BrevikSDKSlim
