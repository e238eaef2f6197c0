/*
 * Folds the verdicts into one row per service name, summing entries that share a name, and renders
 * the rows as a single line of text.
 */
#include "ServiceEventCounts.h"

#include <algorithm>

std::vector<ServiceEventCount> CountServiceEvents(const std::vector<Engine::Services::ServiceVerdicts>& verdicts) {
  // The two event services are always listed, so a run that sent them nothing says so.
  std::vector<ServiceEventCount> counts{{"productAnalytics"}, {"attribution"}};
  for (const auto& v : verdicts) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const ServiceEventCount& c) { return c.service == v.service; });
    // Inserting may reallocate the vector, so the iterator must be taken from the insert's result.
    if (it == counts.end()) it = counts.insert(counts.end(), ServiceEventCount{v.service});
    it->sent += v.accepted;
    it->rejected += v.rejected;
  }
  return counts;
}

std::string ServiceEventsText(const std::vector<ServiceEventCount>& counts) {
  std::string text = "service events";
  if (counts.empty()) return text + " none";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const ServiceEventCount& c = counts[i];
    // A space follows the heading; later services are set off by semicolons.
    text += (i == 0 ? " " : "; ") + c.service + " " + std::to_string(c.sent) + " sent, " + std::to_string(c.rejected) +
            " rejected";
  }
  return text;
}
