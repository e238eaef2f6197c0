/*
 * Keeps two values for each stored counter, the one the store holds and the one last reported, and
 * reports where they differ. Reset reads both from the store and then subscribes; Heard moves only
 * the stored value, and Poll brings the reported one level with it. The current level is outside
 * that path: Poll asks the storage manager for it each time.
 */
#include "CounterWatch.h"

#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "src/levels/PopUpManager.h"

using BrevikSDKSlim::StorageManager;
using BrevikSDKSlim::StoredCounter;

namespace {

constexpr const char* k_CurrentLevel = "CurrentLevel";

// The booster counts read as 0 until a room start stores their first charge.
constexpr StoredCounter k_BoosterCounts[] = {
    {PopUpManager::k_HintKey, 0},
    {PopUpManager::k_TimerAddKey, 0},
    {PopUpManager::k_FrozenKey, 0},
    {PopUpManager::k_ShadowKey, 0},
};

// What the game reads for a counter whose key is not stored (or holds no integer).
int DefaultOf(const StoredCounter& counter) {
  return StorageManager::IsInstanceNull() ? counter.defaultValue : StorageManager::Instance().DefaultOf(counter);
}

int CurrentLevel() { return StorageManager::IsInstanceNull() ? 0 : StorageManager::Instance().CurrentLevel(); }

}  // namespace

void CounterWatch::Reset() {
  m_Entries.clear();
  const auto watch = [this](const StoredCounter& counter) {
    const int value = Engine::PlayerPrefs::GetInt(counter.key, DefaultOf(counter));
    // Both values start equal, so the first Poll reports only what changed after Reset.
    m_Entries.push_back({counter, value, value});
  };
  for (const StoredCounter& counter : StorageManager::StoredCounters()) watch(counter);
  for (const StoredCounter& counter : k_BoosterCounts) watch(counter);
  m_CurrentLevel = CurrentLevel();
  m_Listening = Engine::PlayerPrefs::Listen([this](const Engine::PrefsChange& change) { Heard(change); });
}

void CounterWatch::Heard(const Engine::PrefsChange& change) {
  for (Entry& entry : m_Entries) {
    if (entry.counter.key != change.key) continue;
    // A null `after` or a value that is no int falls back to the default: a counter last reported
    // as 3, with default 0, is reported as 3 to 0.
    const int* held = change.after != nullptr ? std::get_if<int>(change.after) : nullptr;
    entry.stored = held != nullptr ? *held : DefaultOf(entry.counter);
    return;
  }
}

void CounterWatch::Poll(const Report& report) {
  for (Entry& entry : m_Entries) {
    if (entry.stored == entry.reported) continue;
    report(std::string(entry.counter.key), entry.reported, entry.stored);
    // Set after the call, so a report that throws leaves the change to be reported again.
    entry.reported = entry.stored;
  }
  const int level = CurrentLevel();
  if (level == m_CurrentLevel) return;
  report(k_CurrentLevel, m_CurrentLevel, level);
  m_CurrentLevel = level;
}

int CounterWatch::Value(const std::string& name) const {
  for (const Entry& entry : m_Entries)
    if (entry.counter.key == name) return entry.reported;
  return name == k_CurrentLevel ? m_CurrentLevel : 0;
}
