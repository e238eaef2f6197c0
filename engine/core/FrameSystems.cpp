#include "engine/core/FrameSystems.h"

#include <climits>

#include "engine/core/Logger.h"

namespace Engine {

std::string_view FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::UiEvents: return "UiEvents";
    case FramePhase::BeforeUpdate: return "BeforeUpdate";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Animation: return "Animation";
    case FramePhase::Audio: return "Audio";
    case FramePhase::AssetLoading: return "AssetLoading";
    case FramePhase::AdsDelivery: return "AdsDelivery";
    case FramePhase::AttributionDelivery: return "AttributionDelivery";
    case FramePhase::ReviewDelivery: return "ReviewDelivery";
    case FramePhase::Http: return "Http";
    case FramePhase::AfterLateUpdate: return "AfterLateUpdate";
  }
  return "?";
}

void FrameSystems::Add(FramePhase phase, int order, std::string name, System system) {
  std::string where = "frame system ";
  where += FramePhaseName(phase);
  where += ": ";
  where += name;
  m_Systems.emplace(Key{phase, order, m_NextSerial++}, Entry{std::move(name), std::move(where), std::move(system)});
}

void FrameSystems::AddWorkerWait(FramePhase phase, std::string name, std::function<void()> wait) {
  Add(phase, k_WorkerWaitOrder, std::move(name), [this, wait = std::move(wait)](const TimeState&) {
    if (m_WaitForWorkers) wait();
  });
}

// A system added during the walk lands in the map without moving the others: the
// walk meets it when its key is ahead of the running one's.
void FrameSystems::Run(FramePhase first, FramePhase last, const TimeState& time) {
  auto it = m_Systems.lower_bound(Key{first, INT_MIN, 0});
  for (; it != m_Systems.end() && it->first.phase <= last; ++it) {
    try {
      it->second.system(time);
    } catch (...) {
      ReportCallbackException(m_Logger, it->second.where);
    }
  }
}

std::vector<std::string> FrameSystems::Describe() const {
  std::vector<std::string> out;
  out.reserve(m_Systems.size());
  for (const auto& [key, entry] : m_Systems) out.push_back(std::string(FramePhaseName(key.phase)) + ": " + entry.name);
  return out;
}

}  // namespace Engine
