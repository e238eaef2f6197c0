#pragma once
// What the cross-promotion views report: analytics design events through the
// analytics manager (when the scene has one), impressions and attributed store
// links through the attribution service once it has started (as the analytics
// manager sends its events only then: a game without an attribution key sends
// none, rather than a rejected call at each view). The generated link arrives on the
// service's worker thread and is handed to the main thread before the view's
// handler runs; a view that is gone by then gets nothing.
#include <functional>
#include <string>

#include "engine/services/Attribution.h"

namespace BrevikSDKSlim::CrossPromoReports {

void LogEvent(const std::string& category, const std::string& action, const std::string& label);
void RecordImpression(const std::string& appId, const std::string& campaign,
                      const Engine::Services::AttributionParameters& parameters);
// onLink runs on the main thread with the generated link ("" when none was).
void GenerateStoreLink(const std::string& appId, const std::string& campaign,
                       const Engine::Services::AttributionParameters& parameters,
                       std::function<void(const std::string&)> onLink);

}  // namespace BrevikSDKSlim::CrossPromoReports
