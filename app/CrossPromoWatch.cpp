/*
 * Starts the cross-promotion client on an object that outlives scene loads, then watches its state
 * and reports the outcome once. Until Start has made the client, Poll does nothing.
 */
#include "CrossPromoWatch.h"

#include "engine/core/Runtime.h"
#include "src/crosspromo/Trova_Settings.h"

void CrossPromoWatch::Start(std::uint64_t seed) {
  Engine::GameObject* holder = Engine::GameObject::Create("Trova_Settings");
  Engine::Runtime::Current().DontDestroyOnLoad(holder);
  m_Client = holder->AddComponent<Trova::Trova_Settings>();
  // Folds both halves of the seed into the low 32 bits: 0x0000000100000002 gives 3.
  m_Client->SeedCreativePick(static_cast<unsigned>(seed ^ (seed >> 32)));
}

void CrossPromoWatch::Poll(const Report& report) {
  const Trova::Trova_Settings* client = m_Client.get();
  // "none" means still waiting; "true" is success and any other text a failure.
  if (m_Reported || client == nullptr || client->isInitializing == "none") return;
  m_Reported = true;
  if (client->isInitializing != "true") {
    report("cross-promotion failed: " + client->error_);
    return;
  }
  const auto& apps = client->file_Data_Loaded->appsList.gameList;
  int creatives = 0;
  // Counts of zero or less add nothing: 2, -1 and 1 make 3.
  for (const auto& app : apps) creatives += app.quantityVideo > 0 ? app.quantityVideo : 0;
  report("cross-promotion ready: " + std::to_string(apps.size()) + " apps, " + std::to_string(creatives) +
         " creatives of each kind (targeted " + std::to_string(client->targeted_Apps.size()) + ", more games " +
         std::to_string(client->moreGames_Apps.size()) + ")");
}
