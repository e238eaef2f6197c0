/*
 * Splits the event id of a design event at its colons and counts the event by the part that holds
 * the verdict. The overload for one call does the matching; the one for a list runs it over the
 * calls, starting from zero.
 */
#include "CrossPromoCounts.h"

#include <string_view>

namespace {

// The parts are views into `id`, so its text must outlive them. Empty parts are kept: "a::b" gives
// three.
std::vector<std::string_view> Parts(std::string_view id) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t colon = id.find(':', at);
    parts.push_back(id.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at));
    if (colon == std::string_view::npos) return parts;
    at = colon + 1;
  }
}

}  // namespace

void CountCrossPromotion(CrossPromoCounts& counts, const Engine::Services::ServiceCall& call) {
  if (call.service != "productAnalytics" || call.call != "DesignEvent") return;
  const auto id = call.arguments.find("eventId");
  if (id == call.arguments.end() || !id->is_string()) return;
  const std::vector<std::string_view> parts = Parts(id->get_ref<const std::string&>());
  // Exactly three parts: a title with a colon in it makes four, and the event isn't counted.
  if (parts.size() != 3) return;
  std::string_view verdict;
  // The panel has the verdict last, the others in the middle: "VideoNative0:Click:Tidy Tiles" adds
  // a click.
  if (parts[0] == "VideoMoreGames") verdict = parts[2];
  else if (parts[0].starts_with("VideoInterstitial") || parts[0].starts_with("VideoNative")) verdict = parts[1];
  if (verdict == "Show") ++counts.impressions;
  else if (verdict == "Click") ++counts.clicks;
}

CrossPromoCounts CountCrossPromotion(const std::vector<Engine::Services::ServiceCall>& calls) {
  CrossPromoCounts counts;
  for (const Engine::Services::ServiceCall& call : calls) CountCrossPromotion(counts, call);
  return counts;
}

std::string CrossPromoText(const CrossPromoCounts& counts) {
  return "cross-promotion impressions " + std::to_string(counts.impressions) + ", clicks " +
         std::to_string(counts.clicks);
}
