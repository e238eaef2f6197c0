/*
 * Keeps a list of named per-frame callables sorted by phase, then order, then time of adding, and
 * runs the stretch of it that a range of phases covers. Add finds the sorted place by binary
 * search; Run walks the list by index and registers that index in m_Walks, so that Add, called
 * from a running system, can correct it.
 */
#include "engine/core/FrameSystems.h"

#include <algorithm>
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
  // Reached only by a value that is none of the enumerators.
  return "?";
}

void FrameSystems::Add(FramePhase phase, int order, std::string name, System system) {
  // Built once here, while name is still whole, so a report in Run has its text ready.
  std::string where = "frame system ";
  where += FramePhaseName(phase);
  where += ": ";
  where += name;
  auto entry = std::make_unique<Entry>(Entry{Key{phase, order, m_NextSerial++}, std::move(name), std::move(where),
                                              std::move(system)});
  // The serial is the largest yet, so the new entry goes after every equal key.
  const auto at = std::upper_bound(m_Systems.begin(), m_Systems.end(), entry->key,
                                   [](const Key& key, const std::unique_ptr<Entry>& e) { return key < e->key; });
  // Taken before the insert, which invalidates the iterator.
  const auto index = static_cast<std::size_t>(at - m_Systems.begin());
  m_Systems.insert(at, std::move(entry));
  // With a walk at 3, an insert at 3 or lower moves the running system to 4; unless the index
  // follows, the walk's next step would run it again.
  for (std::size_t* walk : m_Walks)
    if (index <= *walk) ++*walk;
}

void FrameSystems::AddWorkerWait(FramePhase phase, std::string name, std::function<void()> wait) {
  // The flag is read at each run, so a change applies to waits already added. The captured this
  // ties the step to this object's address.
  Add(phase, k_WorkerWaitOrder, std::move(name), [this, wait = std::move(wait)](const TimeState&) {
    if (m_WaitForWorkers) wait();
  });
}

// A system added during the walk is inserted by its key: the walk meets it when
// its key is ahead of the running one's, and Add moves the walk's index on when
// it lands behind.
void FrameSystems::Run(FramePhase first, FramePhase last, const TimeState& time) {
  // The lowest order and serial, so the search lands on the phase's first system.
  const Key start{first, INT_MIN, 0};
  std::size_t i = static_cast<std::size_t>(
      std::lower_bound(m_Systems.begin(), m_Systems.end(), start,
                       [](const std::unique_ptr<Entry>& e, const Key& key) { return e->key < key; }) -
      m_Systems.begin());
  struct WalkScope {
    std::vector<std::size_t*>& walks;
    ~WalkScope() { walks.pop_back(); }
  };
  m_Walks.push_back(&i);
  const WalkScope scope{m_Walks};
  for (; i < m_Systems.size() && m_Systems[i]->key.phase <= last; ++i) {
    // The entry is held by pointer, so this reference outlasts a reallocation of the list by an
    // Add inside the call.
    Entry& entry = *m_Systems[i];
    try {
      entry.system(time);
    } catch (...) {
      ReportCallbackException(m_Logger, entry.where);
    }
  }
}

std::vector<std::string> FrameSystems::Describe() const {
  std::vector<std::string> out;
  out.reserve(m_Systems.size());
  for (const auto& entry : m_Systems) out.push_back(std::string(FramePhaseName(entry->key.phase)) + ": " + entry->name);
  return out;
}

}  // namespace Engine
