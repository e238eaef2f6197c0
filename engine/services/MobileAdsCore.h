#pragma once
// The shared state behind the simulated ads service, its ad objects and its
// consent module. The service owns it; ad objects keep a weak reference, so an
// ad that outlives the service does nothing instead of touching freed state.
// Everything here is used on the main thread except the listener lists, which
// the workers read under their lock.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/MobileAdsDelivery.h"
#include "engine/services/MobileAdsOutcomes.h"

namespace Engine {
class Runtime;
}

namespace Engine::Services::detail {

inline constexpr std::uint64_t k_InitializationLane = 0;
inline constexpr std::uint64_t k_ConsentLane = 1;

struct MobileAdsCore {
  using ShowListener = std::function<void(AdFormat, const std::string& adUnitId)>;

  MobileAdsCore(Runtime& runtime, const MobileAdsSettings& settings);

  Runtime& runtime;
  MobileAdsSettings settings;
  CallbackDelivery delivery;
  OutcomeSource outcomes;
  std::uint64_t nextLane = 2;
  std::vector<std::pair<int, ShowListener>> showListeners;   // main thread
  std::vector<std::pair<int, ShowListener>> closeListeners;  // main thread
  int nextListenerId = 1;
  // Full-screen ads on the screen now (main thread); the game's input is
  // covered while any is.
  int onScreen = 0;

  double Now() const;
  std::uint64_t NewLane() { return nextLane++; }
  void Post(std::uint64_t lane, double delay, std::function<void()> callback) {
    delivery.Post(lane, Now(), delay, std::move(callback));
  }
  // Every call the app makes is written to the service journal.
  static void Record(const std::string& call, nlohmann::json arguments = nlohmann::json::object());
  // Tells the show listeners (the runner's session log) that an ad went on screen.
  void NotifyShown(AdFormat format, const std::string& adUnitId);
  // A full-screen ad goes on the screen, over the game, and leaves it again
  // (main thread): it covers the game's input meanwhile, and the show and
  // close listeners hear of both.
  void EnterScreen(AdFormat format, const std::string& adUnitId);
  void LeaveScreen(AdFormat format, const std::string& adUnitId);
  // Lifts the covers of every ad still on the screen (the service starts over).
  void ClearScreen();
};

}  // namespace Engine::Services::detail
