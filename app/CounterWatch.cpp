#include "CounterWatch.h"

#include <array>

#include "engine/prefs/PlayerPrefs.h"
#include "src/shell/StorageManager.h"

namespace {

struct Watched {
  const char* name;
  int defaultValue;
};

// The stored counters and switches, with their defaults.
constexpr std::array<Watched, 16> k_StoredCounters{{
    {"GameLaunchCount", 0},
    {"CurrentLevelAttempts", 0},
    {"TotalAttempts", 0},
    {"TotalGameWins", 0},
    {"HighScore", 0},
    {"HighScoreLevel", 1},
    {"CoinsAmount", 0},
    {"IsSFXMuted", 0},
    {"IsMusicMuted", 0},
    {"IsVibrationOn", 1},
    {"TotalVideosWatched", 0},
    {"TotalInterstitialsWatched", 0},
    {"Hint", 0},
    {"TimerAdd", 0},
    {"FrozenAdd", 0},
    {"ShadowAdd", 0},
}};

std::vector<std::pair<std::string, int>> Read() {
  std::vector<std::pair<std::string, int>> values;
  for (const auto& w : k_StoredCounters) values.emplace_back(w.name, Engine::PlayerPrefs::GetInt(w.name, w.defaultValue));
  const bool hasStorage = !BrevikSDKSlim::StorageManager::IsInstanceNull();
  values.emplace_back("CurrentLevel", hasStorage ? BrevikSDKSlim::StorageManager::Instance().CurrentLevel() : 0);
  return values;
}

}  // namespace

void CounterWatch::Reset() {
  m_Entries.clear();
  for (auto& [name, value] : Read()) m_Entries.push_back({name, value});
}

void CounterWatch::Poll(const Report& report) {
  const auto now = Read();
  for (std::size_t i = 0; i < now.size() && i < m_Entries.size(); ++i) {
    if (now[i].second == m_Entries[i].value) continue;
    report(m_Entries[i].name, m_Entries[i].value, now[i].second);
    m_Entries[i].value = now[i].second;
  }
}

int CounterWatch::Value(const std::string& name) const {
  for (const auto& e : m_Entries)
    if (e.name == name) return e.value;
  return 0;
}
