/*
 * Looks up publisher links by the running application's company name. The three public functions
 * share one table search and differ only in the column they return.
 */
#include "src/foundation/Constants.h"

#include <array>

#include "engine/core/Application.h"

namespace BrevikSDKSlim {
namespace {

struct PublisherLinks {
  std::string_view company;
  std::string_view facebookPage;
  std::string_view privacyPolicy;
  std::string_view moreGames;
};

// Columns follow the field order of PublisherLinks. An empty string marks a page the publisher
// lacks, and callers get the same "" as for an unknown company.
constexpr std::array<PublisherLinks, 6> k_Publishers{{
    {"Marvane", "https://social.marvane.example/profile", "https://marvane.example/privacy", ""},
    {"Fenwise", "", "https://fenwise.example/privacy-policy", "https://fenwise.example/store/developer"},
    {"Dovrik Games", "", "https://dovrikgames.example/privacy", ""},
    {"Sorvane Games", "", "https://sorvanegames.example/privacy-policy", ""},
    {"Kestrune", "", "https://kestrune.example/legal/privacy", ""},
    {"Quillet Games", "", "https://quilletgames.example/privacy", ""},
}};

const PublisherLinks* CurrentPublisher() {
  const std::string& company = Engine::Application::companyName();
  // The loop variable must stay a reference: the function returns its address, which stays valid
  // because the table is static. A company name differing only in case matches no row and gives
  // nullptr, which each caller checks.
  for (const PublisherLinks& p : k_Publishers)
    if (p.company == company) return &p;
  return nullptr;
}

}  // namespace

std::string Constants::facebookPage() {
  const PublisherLinks* p = CurrentPublisher();
  return p != nullptr ? std::string(p->facebookPage) : std::string();
}

std::string Constants::pp() {
  const PublisherLinks* p = CurrentPublisher();
  return p != nullptr ? std::string(p->privacyPolicy) : std::string();
}

std::string Constants::moreGames() {
  const PublisherLinks* p = CurrentPublisher();
  return p != nullptr ? std::string(p->moreGames) : std::string();
}

}  // namespace BrevikSDKSlim
