#include "ads/AdsSessionLog.h"

#include "ads/AdsManager.h"
#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"

namespace BrevikSDKSlim {

AdsSessionLog::AdsSessionLog(Writer writer) : m_State(std::make_shared<State>()) {
  m_State->writer = std::move(writer);
  std::weak_ptr<State> state = m_State;
  m_RewardHook = RewardVideoEvents::RewardVideoClose([state](const std::string& placement, bool success) {
    auto s = state.lock();
    if (!s || !s->alive || !success) return;
    ++s->rewardsPaid;
    if (s->writer) s->writer("reward paid: " + placement);
  });
  AdsManagerBase::RewardVideoEventsGlobal.CloseEvent += m_RewardHook;
  m_ShowListener = Engine::Runtime::Current().Service<Engine::Services::MobileAds>().AddShowListener(
      [state](Engine::Services::AdFormat format, const std::string& unit) {
        auto s = state.lock();
        if (!s || !s->alive) return;
        ++s->adsShown;
        if (s->writer) s->writer("ad shown: " + std::string(Engine::Services::ToString(format)) + " (unit " + unit + ")");
      });
}

AdsSessionLog::~AdsSessionLog() {
  m_State->alive = false;
  AdsManagerBase::RewardVideoEventsGlobal.CloseEvent -= m_RewardHook;
  if (Engine::Runtime::HasCurrent())
    Engine::Runtime::Current().Service<Engine::Services::MobileAds>().RemoveShowListener(m_ShowListener);
}

}  // namespace BrevikSDKSlim
