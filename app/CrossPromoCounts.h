#pragma once
// The cross-promotion a run showed, counted from the service journal: each
// show and each store-button tap of the views is an analytics design event,
// "<kind><creative>:Show:<title>" and ":Click:" (the video interstitial and the
// native card) or "VideoMoreGames:<title><creative>:Show" and ":Click" (the
// more-games panel), whether or not the service accepted it.
#include <string>
#include <vector>

#include "engine/services/ServiceJournal.h"

struct CrossPromoCounts {
  int impressions = 0;
  int clicks = 0;
};

// Adds one journal call to the counts (most calls are not a view's event).
void CountCrossPromotion(CrossPromoCounts& counts, const Engine::Services::ServiceCall& call);
CrossPromoCounts CountCrossPromotion(const std::vector<Engine::Services::ServiceCall>& calls);

// "cross-promotion impressions 3, clicks 1"
std::string CrossPromoText(const CrossPromoCounts& counts);
