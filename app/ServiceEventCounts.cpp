#include "ServiceEventCounts.h"

#include <algorithm>

std::vector<ServiceEventCount> CountServiceEvents(const std::vector<Engine::Services::ServiceCall>& calls) {
  // The two event services are always listed, so a run that sent them nothing says so.
  std::vector<ServiceEventCount> counts{{"productAnalytics"}, {"attribution"}};
  for (const auto& call : calls) {
    const auto verdict = call.arguments.find("accepted");
    if (verdict == call.arguments.end() || !verdict->is_boolean()) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const ServiceEventCount& c) { return c.service == call.service; });
    if (it == counts.end()) it = counts.insert(counts.end(), ServiceEventCount{call.service});
    if (verdict->get<bool>()) ++it->sent;
    else ++it->rejected;
  }
  return counts;
}

std::string ServiceEventsText(const std::vector<ServiceEventCount>& counts) {
  std::string text = "service events";
  if (counts.empty()) return text + " none";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const ServiceEventCount& c = counts[i];
    text += (i == 0 ? " " : "; ") + c.service + " " + std::to_string(c.sent) + " sent, " + std::to_string(c.rejected) +
            " rejected";
  }
  return text;
}
