/*
 * Forwards the views' events, impressions and link requests to objects looked up afresh at each
 * call, and drops them when there is no analytics manager or the attribution service has not
 * started. Only the link request has an answer, which passes from the worker's callback to an
 * action on the main thread.
 */
#include "src/crosspromo/CrossPromoReports.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "src/analytics/AnalyticsManager.h"

namespace BrevikSDKSlim::CrossPromoReports {

void LogEvent(const std::string& category, const std::string& action, const std::string& label) {
  if (AnalyticsManager* analytics = Engine::Runtime::Current().FindObjectOfType<AnalyticsManager>())
    analytics->LogEvent(category, action, label, 0);
}

void RecordImpression(const std::string& appId, const std::string& campaign,
                      const Engine::Services::AttributionParameters& parameters) {
  auto& service = Engine::Runtime::Current().Service<Engine::Services::Attribution>();
  if (service.started()) service.RecordCrossPromoteImpression(appId, campaign, parameters);
}

void GenerateStoreLink(const std::string& appId, const std::string& campaign,
                       const Engine::Services::AttributionParameters& parameters,
                       std::function<void(const std::string&)> onLink) {
  Engine::Runtime* runtime = &Engine::Runtime::Current();
  auto& service = runtime->Service<Engine::Services::Attribution>();
  // Returning here means onLink is never called, so a caller must not depend on getting an answer.
  if (!service.started()) return;
  // Shared, so the worker copies only a pointer, never the handler's captures.
  auto handler = std::make_shared<std::function<void(const std::string&)>>(std::move(onLink));
  service.GenerateAttributedStoreLink(
      appId, campaign, parameters, [runtime, handler](const std::string& link) {
        // The link is copied into the action, which may run after this callback has returned.
        runtime->PostToMainThread([handler, link] { (*handler)(link); });
      });
}

}  // namespace BrevikSDKSlim::CrossPromoReports
