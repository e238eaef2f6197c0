#pragma once
// The game's bridge to the cross-promotion client (the scene's Trova_Settings
// component): once the client's download chain has completed it copies the
// fourteen ad-unit identifiers of the remote settings into the preferences
// store and raises OnTrovaInit, which the AdMob adapter answers by reading them
// again (when it has not started the ads service yet). The views ask it for
// creatives; its link operations are there for controls.
//
// Start: a new client version stores 0 under "Initiilzed"; with "Initiilzed" 1
// (stored by an earlier run) the copy runs at once from the cache file of that
// run, else the waiting routine copies two frame ends after it sees the client
// initialised and then polls "ConsentPopUp" every 0.1 s to store "Initiilzed" 1.
// With no remote settings to read (no cache file yet), the copy waits for this
// run's chain instead of reading nothing.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/crosspromo/TrovaRecords.h"
#include "src/crosspromo/TrovaTypes.h"
#include "src/crosspromo/Trova_Settings.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class VideoInterstitial;
class SetNativeAd;

class Trova_Ads : public Singleton<Trova_Ads> {
 public:
  static constexpr const char* k_VersionKey = "Trova_Version";
  static constexpr const char* k_InitialisedKey = "Initiilzed";  // spelled so in stored data
  static constexpr const char* k_ConsentKey = "ConsentPopUp";

  // One stored key and the remote-settings field copied into it.
  struct IdentifierCopy {
    const char* key;
    std::string Trova::RemoteSettings_Trova::*field;
  };
  // The fourteen copies, in the order they are stored.
  static const std::vector<IdentifierCopy>& IdentifierCopies();

  Engine::Ref<Trova::Trova_Settings> Trova_Settings_instance;
  Trova::RemoteSettings_Trova remote_set_;

  // Raised after each copy of the identifiers.
  static inline Engine::Event<> OnTrovaInit = Engine::Event<>::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    Singleton<Trova_Ads>::Describe(s);
    s.Field("Trova_Settings_instance", &Trova_Ads::Trova_Settings_instance);
    s.Method("OpenByFunction", &Trova_Ads::OpenByFunction);
    s.Method("ShowNewGameAd", &Trova_Ads::ShowNewGameAd);
  }

  void Start() override;

  Engine::Routine LoadData();
  void GetRemoteSettings();
  // False when the client had no remote settings to copy from.
  bool GetRemoteValues();
  void GetAdDetails(Trova::CreativeType creativeType, VideoInterstitial& vidoeInterstitial);
  void GetAdDetails(Trova::CreativeType creativeType, SetNativeAd& native);
  std::string NewGameLink();
  void ShowNewGameAd();
  std::string GetRateGameLink();
  void OpenByFunction();

  // The client, found in the scene when the field was left empty.
  Trova::Trova_Settings* client();
  // Copies done in this run (for tests and the runner).
  int copies() const { return m_Copies; }

 private:
  int m_Copies = 0;
  // Finds the client while the field is empty: the start routine asks every frame.
  Engine::KeptSearch<Trova::Trova_Settings> m_ClientSearch;
};

}  // namespace BrevikSDKSlim
