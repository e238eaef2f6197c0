#pragma once
// The runner's cross-promotion client: a survivor object holding the client
// component, made once the game scene is loaded, so its download chain runs
// beside the game from the shipped settings (offline, from the content
// folder's copy of the server). Poll reports once when the chain has ended:
//   cross-promotion ready: 4 apps, 4 creatives of each kind (targeted 3, more games 3)
//   cross-promotion failed: <the client's status text>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Trova {
class Trova_Settings;
}

class CrossPromoWatch {
 public:
  using Report = std::function<void(const std::string&)>;

  // The seed fixes the client's random picks, so a seed plays the same run.
  void Start(std::uint64_t seed);
  void Poll(const Report& report);

 private:
  Engine::Ref<Trova::Trova_Settings> m_Client;
  bool m_Reported = false;
};
