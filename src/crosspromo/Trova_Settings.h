#pragma once
// The cross-promotion client: a plain scene component (the game-side bridge
// holds the reference to it).
//
// Each time it is enabled it fetches four JSON files from the makers' server,
// one after another, each step started by the successful handling of the one
// before (TrovaChain.cpp):
//   1 "RemoteSettings/<game name, blanks as _>.txt"  tag "AppRemoteSettings"
//   2 "CreativeGroup/<creativeGroup>.txt"            tag "CreativeGroup"
//   3 "CreativeGroup/<moreGamesGroup>.txt"           tag "CreativeMoreGames"
//   4 "AppsData/AppsList.txt"                        tag "AppsList"
// then writes the cache file, reads it straight back into file_Data_Loaded,
// marks itself initialised and starts filling the more-games queue. A failed
// step ends the chain for this enabling, with its status texts in error_ and
// isInitializing; there is no retry. One chain runs at a time.
//
// Once initialised it makes creatives ready for the views (TrovaCreatives.cpp):
// the next app of a rotation whose index is kept in the preferences store, one
// of its creatives picked at random, as an image, a streamed video address or
// a video downloaded into the persistent data folder. Names from the server
// reach addresses and links only when they are plain names (TrovaNames.h);
// any other is reported in the log and skipped.
//
// Everything runs on the main thread; requests go through the runtime's
// HttpClient and are awaited in routines, so the game keeps running.
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Texture2D.h"
#include "src/crosspromo/TrovaRecords.h"
#include "src/crosspromo/TrovaTypes.h"
#include "src/crosspromo/Trova_Settings_Data.h"

namespace Trova {

// Final: the ad components search the scene for it whenever the scene's
// structure has changed, and a final type is told by its recorded type
// without a cast.
class Trova_Settings final : public Engine::MonoBehaviour {
 public:
  // The status texts of the chain.
  static constexpr const char* k_DownloadFailed = "Could not download file: ";
  static constexpr const char* k_ParseFailed = "Could not parse config file";

  // ---- fields, as the bridge and the views read them
  std::string error_;                 // last progress or error text
  std::string isInitializing = "none";  // "none", "true" after a complete chain, "false" after a failed step
  Engine::Ref<Trova_Settings_Data> trova_Settings_;
  bool isInitialized = false;
  std::shared_ptr<const Engine::Texture2D> texture_;  // the last image any request loaded
  Trova_Data trova_Data_;                             // as parsed in this run
  std::deque<AdDetailsPtr> moreGames_Ads;             // ready more-games creatives, first in first out
  std::vector<AdDetailsPtr> targeted_Ads;             // nothing fills or reads it
  int maxLimit_IconCached_Ads = 5;                    // most more-games creatives held or loading at once
  int IntVideo_AdsCount = 0;                          // slot 0 or 1 of the last stored interstitial video
  AdStatus intAdStatus = AdStatus::None;
  std::shared_ptr<Trova_Data> file_Data_Loaded;  // as read back from the cache file
  std::vector<std::string> targeted_Apps;        // promoted through the native card and the interstitial
  std::vector<std::string> moreGames_Apps;       // promoted through the more-games panel
  std::string newGame;

  template <class S>
  static void Describe(S& s) {
    s.Field("maxLimit_IconCached_Ads", &Trova_Settings::maxLimit_IconCached_Ads);
    s.Method("CacheAllAds", &Trova_Settings::CacheAllAds);
  }

  void OnEnable() override;
  void OnDisable() override;

  // ---- public operations (main thread)
  // A VideoNative or VideoInterstitial creative of the next targeted app, handed
  // to the callback; nothing before the chain has completed.
  void GetAdDetails(CreativeType creativeType, OnAdCached onAdCached);
  // The oldest ready more-games creative (as a native video when asked for
  // VideoNative), or null.
  AdDetailsPtr GetAdDetailsMG(CreativeType creativeType);
  // A creative of the named app; no rotation index moves.
  void GetCustomAdTrova(const std::string& gameName, CreativeType creativeType, OnAdCached onAdCached);
  void ShowNewGameAd();
  std::string GetNewGameAdLink();
  // The game's own store link; "" before the chain has completed.
  std::string GetRateGameLink();
  std::string GetGameName() const;
  std::string GetVersion() const { return Constants::version_; }
  // The remote settings of this run, else of the cache file; null when neither is there.
  const RemoteSettings_Trova* GetRemoteSettings();

  // The base address the requests go below ("{content}" expanded, ending in "/").
  std::string BaseAddress() const;
  // True while a download chain runs.
  bool chainRunning() const { return m_ChainRunning; }
  // More-games creatives whose image is being loaded.
  int moreGamesLoading() const { return m_MoreGamesLoading; }
  // The seed of the random pick of an app's creative (tests fix it).
  void SeedCreativePick(unsigned seed) { m_Random.seed(seed); }

 private:
  enum class FillList { None, MoreGames };

  // ---- the chain (TrovaChain.cpp)
  void InitRemoteSettings();
  Engine::Routine LoadFile(std::string url, std::string filename);
  std::string ReadDataFiles(const std::string& text, const std::string& filename);
  void StartStep(const std::string& path, const std::string& tag);
  void EndChain(bool completed);

  // ---- creatives and rotation (TrovaCreatives.cpp)
  void GetTargetedAdsList(std::vector<std::string>& creativesList, const CreativeGroup& groupAds);
  bool CanAdsShow();
  bool IsAdValid(const std::vector<std::string>& creativesList, const std::string& prefKey_);
  void UpdateTemplateForNextAd(const std::string& prefKey_, const std::vector<std::string>& targetGroupList);
  void CacheAd(CreativeType creativeType, FillList adList, const std::vector<std::string>& targetGroupList,
               const std::string& prefKey_, OnAdCached onAdCached);
  void LoadCreativeAD(const AppData_Struct& gameId, CreativeType creativeType, FillList adList, OnAdCached onAdCached);
  std::string GetGameURL(const std::string& gameName, const AppData_Struct* gameId);
  const AppData_Struct* FindApp(const std::string& name) const;
  std::string CreativeAddress(CreativeType folder, const Ad_Details_Loaded& ad, const char* format) const;
  void CacheAllAds();
  Engine::Routine LoadImage(AdDetailsPtr ad_, CreativeType creativeType, FillList adList, OnAdCached onAdCached);
  Engine::Routine DownloadImageAndVideo(AdDetailsPtr ad_, CreativeType creativeType, OnAdCached onAdCached);
  Engine::Routine DownloadVideo(AdDetailsPtr ad_, CreativeType creativeType);
  void Log(const std::string& message) const;
  // The settings asset's time-outs, for every request of the client.
  Engine::HttpSettings RequestLimits() const;

  bool m_ChainRunning = false;
  int m_MoreGamesLoading = 0;
  std::mt19937 m_Random{std::random_device{}()};
};

}  // namespace Trova
