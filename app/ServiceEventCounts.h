#pragma once
// What the service stand-ins accepted and rejected: every event call of the
// journal carries its verdict ("accepted"), which the journal tallies per
// service as it records; listed here with the product-analytics and
// attribution services first, then any other in the order it first appears.
#include <string>
#include <vector>

#include "engine/services/ServiceJournal.h"

struct ServiceEventCount {
  std::string service;
  int sent = 0;
  int rejected = 0;
};

std::vector<ServiceEventCount> CountServiceEvents(const std::vector<Engine::Services::ServiceVerdicts>& verdicts);

// "service events productAnalytics 21 sent, 0 rejected; attribution 0 sent, 0 rejected".
std::string ServiceEventsText(const std::vector<ServiceEventCount>& counts);
