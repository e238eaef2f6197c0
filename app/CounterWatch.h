#pragma once
// Watches the stored player counters and reports each change, so a run shows
// what it wrote to the preferences store.
//
// The counters are the storage manager's table (StorageManager::StoredCounters),
// then the booster counts (PopUpManager), then the current level, which the
// storage manager keeps in memory. The store tells the watch of every change as
// it is written; Poll reports, in that order, each counter whose value differs
// from the one it last reported, so a value written and written back between
// two polls is not reported.
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsChange.h"
#include "src/shell/StorageManager.h"

class CounterWatch {
 public:
  using Report = std::function<void(const std::string& name, int before, int after)>;

  // Listens to the running app's store and reads every watched value now;
  // later Poll calls report what changed since.
  void Reset();
  void Poll(const Report& report);
  // The value last reported (or read by Reset).
  int Value(const std::string& name) const;

 private:
  struct Entry {
    BrevikSDKSlim::StoredCounter counter;
    int reported;  // as of the last report
    int stored;    // as the store holds it now
  };
  void Heard(const Engine::PrefsChange& change);

  std::vector<Entry> m_Entries;
  int m_CurrentLevel = 0;  // as of the last report
  Engine::PrefsSubscription m_Listening;
};
