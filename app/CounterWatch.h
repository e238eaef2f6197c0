#pragma once
// Watches the stored player counters and reports each change, so a run shows
// what it wrote to the preferences store.
#include <functional>
#include <string>
#include <vector>

class CounterWatch {
 public:
  using Report = std::function<void(const std::string& name, int before, int after)>;

  // Reads every watched value now; later Poll calls report what changed since.
  void Reset();
  void Poll(const Report& report);
  int Value(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    int value;
  };
  std::vector<Entry> m_Entries;
};
