// Creative loading and rotation: which app to promote next and how one of its
// creatives is made ready.
#include <algorithm>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/http/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/crosspromo/TrovaNames.h"
#include "src/crosspromo/Trova_Settings.h"

namespace Trova {
namespace {

constexpr float k_CacheAllAdsShortWait = 3;
constexpr float k_CacheAllAdsLongWait = 10;

// Index 0 keeps the bare name: "Game" with 0 is "Game", with 2 it is "Game2".
std::string Numbered(const std::string& name, int index) { return index > 0 ? name + std::to_string(index) : name; }

// Gives "VideoInterstitialTemp.mp4", "VideoInterstitial0.mp4" and "VideoInterstitial1.mp4". All
// lie in one folder, so the rename in DownloadImageAndVideo stays within it.
std::filesystem::path InterstitialFile(const std::string& kind, const std::string& suffix) {
  return Engine::Application::persistentDataPath() / (kind + suffix + Constants::VideoFormat);
}

}  // namespace

// Rebuilds one rotation list from the names for the running platform, keeping the group's order
// and its duplicates. A bad name is dropped alone; the rest of the group still counts.
void Trova_Settings::GetTargetedAdsList(std::vector<std::string>& creativesList, const CreativeGroup& groupAds) {
  creativesList.clear();
  const bool iOS = Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
  const std::vector<std::string>& names = iOS ? groupAds.appNames_IOS : groupAds.appNames_GP;
  // The own name is compared in both spellings, "My Game" and "My_Game", because the server's form
  // has no blanks.
  std::string own = GetGameName();
  std::string ownOnServer = own;
  std::replace(ownOnServer.begin(), ownOnServer.end(), ' ', '_');
  for (const std::string& name : names) {
    // The game never promotes itself, however often a group lists it.
    if (!own.empty() && (name == own || name == ownOnServer)) continue;
    if (!IsSafeName(name)) {
      Log("Trova: refused the app name \"" + name.substr(0, 64) + "\" of a creative group: not a plain name");
      continue;
    }
    creativesList.push_back(name);
  }
  // newGame follows targeted_Apps whichever list was just filled; while that list is empty it
  // keeps its old value.
  if (!targeted_Apps.empty()) newGame = targeted_Apps.front();
}

bool Trova_Settings::CanAdsShow() {
  if (!isInitialized) Log("Trova SDK Not Initialized");
  return isInitialized;
}

// Also repairs the saved position: a list may have shrunk since it was stored, so 5 with a list of
// 3 goes back to 0. CacheAd indexes the list right after this and relies on it.
bool Trova_Settings::IsAdValid(const std::vector<std::string>& creativesList, const std::string& prefKey_) {
  if (creativesList.empty()) return false;
  const int index = Engine::PlayerPrefs::GetInt(prefKey_, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= creativesList.size()) Engine::PlayerPrefs::SetInt(prefKey_, 0);
  return true;
}

// Moves the saved position on and wraps at the end: with three names it runs 0, 1, 2, 0.
void Trova_Settings::UpdateTemplateForNextAd(const std::string& prefKey_,
                                             const std::vector<std::string>& targetGroupList) {
  const int next = Engine::PlayerPrefs::GetInt(prefKey_, 0) + 1;
  Engine::PlayerPrefs::SetInt(prefKey_, next < 0 || static_cast<std::size_t>(next) >= targetGroupList.size() ? 0 : next);
}

// Takes the app at the saved position, starts its load and moves the position on without waiting
// for the outcome. With an empty list or an unknown app the callback is not called.
void Trova_Settings::CacheAd(CreativeType creativeType, FillList adList, const std::vector<std::string>& targetGroupList,
                             const std::string& prefKey_, OnAdCached onAdCached) {
  if (!IsAdValid(targetGroupList, prefKey_)) {
    Log("ad is not valid");
    return;
  }
  // A copy: the lists may be rebuilt by a chain while the load runs.
  const std::string name = targetGroupList[static_cast<std::size_t>(Engine::PlayerPrefs::GetInt(prefKey_, 0))];
  if (const AppData_Struct* app = FindApp(name)) {
    // FindApp points into file_Data_Loaded, which a chain may replace; the copy does not depend on
    // it.
    const AppData_Struct copy = *app;
    LoadCreativeAD(copy, creativeType, adList, std::move(onAdCached));
  } else {
    // Skipped, and the rotation moves past it, so one bad name cannot stop it.
    Log("Trova: no app named \"" + name + "\" in the app list: skipped");
  }
  UpdateTemplateForNextAd(prefKey_, targetGroupList);
}

// The folder is a parameter of its own because an ad can need a picture from another folder than
// its video: "IconS/Game2.jpg" beside "VideoMoreGames/Game2.mp4".
std::string Trova_Settings::CreativeAddress(CreativeType folder, const Ad_Details_Loaded& ad, const char* format) const {
  return BaseAddress() + CreativeTypeName(folder) + Constants::slash + Numbered(ad.name, ad.creativeIndex) + format;
}

// Builds one shared ad record and starts whatever its type needs. The routines and the callback
// work on that same object, so later status changes show everywhere. When an app is refused here,
// it returns without calling the callback.
void Trova_Settings::LoadCreativeAD(const AppData_Struct& gameId, CreativeType creativeType, FillList adList,
                                    OnAdCached onAdCached) {
  // Also keeps the random range below valid, since its upper bound is quantityVideo - 1.
  if (gameId.quantityVideo < 1) return;
  if (!IsSafeName(gameId.name)) {
    Log("Trova: refused the app name \"" + gameId.name.substr(0, 64) + "\" of the app list: not a plain name");
    return;
  }
  auto ad = std::make_shared<Ad_Details_Loaded>();
  // Both bounds are included: a quantityVideo of 3 gives 0, 1 or 2.
  ad->creativeIndex = std::uniform_int_distribution<int>(0, gameId.quantityVideo - 1)(m_Random);
  ad->label = gameId.appTitle.empty() ? gameId.name : gameId.appTitle;
  ad->name = gameId.name;
  ad->appURL = GetGameURL(gameId.name, &gameId);
  ad->creativeType = creativeType;
  ad->adStatus = AdStatus::Loading;
  // No file ending yet: the native and more-games cases append it, and a stored interstitial
  // replaces the whole value with a local path.
  ad->videoURL = BaseAddress() + CreativeTypeName(creativeType) + Constants::slash + Numbered(ad->name, ad->creativeIndex);

  switch (creativeType) {
    case CreativeType::IconS: break;  // no view asks for it on its own
    case CreativeType::IconM: StartCoroutine(LoadImage(ad, CreativeType::IconM, adList, std::move(onAdCached))); break;
    // Nothing is downloaded for this type. The ad counts as loaded with its remote address, and
    // the callback runs before this method returns.
    case CreativeType::VideoNative:
      ad->videoURL += Constants::VideoFormat;
      ad->adStatus = AdStatus::Loaded;
      if (onAdCached) onAdCached(ad);
      else if (adList == FillList::MoreGames) moreGames_Ads.push_back(ad);
      break;
    case CreativeType::VideoMoreGames:
      ad->videoURL += Constants::VideoFormat;
      // Counted before the routine starts, so CacheAllAds sees the ad as in flight; LoadImage
      // takes it off again.
      if (adList == FillList::MoreGames) ++m_MoreGamesLoading;
      StartCoroutine(LoadImage(ad, CreativeType::IconS, adList, std::move(onAdCached)));
      break;
    case CreativeType::VideoInterstitial:
      StartCoroutine(DownloadImageAndVideo(ad, CreativeType::VideoInterstitial, std::move(onAdCached)));
      break;
  }
}

// Loads the ad's picture and delivers the ad. creativeType names the picture's folder and may
// differ from the ad's own type. A loaded ad goes to the callback if there is one, otherwise to
// the more-games queue when adList asks for that; a failed ad reaches only a callback.
Engine::Routine Trova_Settings::LoadImage(AdDetailsPtr ad_, CreativeType creativeType, FillList adList,
                                          OnAdCached onAdCached) {
  // Must match the condition under which LoadCreativeAD raised m_MoreGamesLoading.
  const bool counted = adList == FillList::MoreGames && ad_->creativeType == CreativeType::VideoMoreGames;
  bool loaded = false;
  // An ad whose video already failed skips the request and goes straight to the failure end.
  if (ad_->adStatus == AdStatus::Loading) {
    const Engine::HttpRequestPtr request =
        Engine::HttpClient::Current().GetTexture(CreativeAddress(creativeType, *ad_, Constants::IconFormat), {}, RequestLimits());
    auto done = Engine::WaitUntil([request] { return request->isDone(); });
    co_await done;
    if (request->result() != Engine::HttpResult::Success) {
      error_ = "Could not download creative " + request->error();
    } else if (!request->texture()) {
      error_ = "Texture is null";
    } else {
      texture_ = request->texture();
      ad_->texture = request->texture();
      ad_->adStatus = AdStatus::Loaded;
      loaded = true;
    }
  }
  // Lowered after success and failure alike; otherwise a failed picture would hold a place in the
  // queue's limit. The test keeps the count from going negative after OnDisable has reset it.
  if (counted && m_MoreGamesLoading > 0) --m_MoreGamesLoading;
  if (loaded) {
    if (onAdCached) onAdCached(ad_);
    else if (adList == FillList::MoreGames) moreGames_Ads.push_back(ad_);
    co_return;
  }
  ad_->adStatus = AdStatus::FailedToLoad;
  if (onAdCached) onAdCached(ad_);
}

// Fetches the video into the temporary file, then the icon, and moves the video into its slot only
// when both have worked. intAdStatus stays at Loading throughout, which makes GetAdDetails turn
// away further interstitial requests.
Engine::Routine Trova_Settings::DownloadImageAndVideo(AdDetailsPtr ad_, CreativeType creativeType,
                                                      OnAdCached onAdCached) {
  intAdStatus = AdStatus::Loading;
  co_await DownloadVideo(ad_, creativeType);
  // The empty callback and FillList::None keep LoadImage from delivering the ad, so it is reported
  // once, at the end of this routine.
  co_await LoadImage(ad_, CreativeType::IconS, FillList::None, {});
  if (ad_->adStatus != AdStatus::FailedToLoad) {
    const std::string kind = CreativeTypeName(creativeType);
    // IntVideo_AdsCount is the slot last written, 0 or 1, so this picks the other one: 0 gives 1,
    // and 1 gives 0.
    const int slot = 1 - IntVideo_AdsCount;
    const std::filesystem::path temp = InterstitialFile(kind, "Temp");
    const std::filesystem::path target = InterstitialFile(kind, std::to_string(slot));
    // The rename replaces the slot's old file in one step; the other slot keeps
    // the last creative whatever happens here.
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      ad_->adStatus = AdStatus::FailedToLoad;
      error_ = "Could not store creative " + target.filename().string() + ": " + ec.message();
      Engine::Logger::Default().LogError("Trova: " + error_);
    } else {
      // Switched only after a successful rename; after a failure the next download aims at the
      // same slot again.
      IntVideo_AdsCount = slot;
      ad_->videoURL = target.string();
    }
  }
  // intAdStatus is still Loading here, so an interstitial requested through GetAdDetails from
  // inside the callback is turned away.
  if (onAdCached) onAdCached(ad_);
  // A failed creative ends as failed, so nobody takes it for a ready file; either
  // way the next request may start a new download.
  intAdStatus = ad_->adStatus == AdStatus::FailedToLoad ? AdStatus::FailedToLoad : AdStatus::Loaded;
}

// Success leaves the ad at Loading on purpose: LoadImage, which runs next, starts its request only
// in that state.
Engine::Routine Trova_Settings::DownloadVideo(AdDetailsPtr ad_, CreativeType creativeType) {
  const std::string kind = CreativeTypeName(creativeType);
  const Engine::HttpRequestPtr request = Engine::HttpClient::Current().GetFile(
      CreativeAddress(creativeType, *ad_, Constants::VideoFormat), InterstitialFile(kind, "Temp"), {}, RequestLimits());
  auto done = Engine::WaitUntil([request] { return request->isDone(); });
  co_await done;
  if (request->result() != Engine::HttpResult::Success) {
    Log(request->error());
    ad_->adStatus = AdStatus::FailedToLoad;
  }
}

// Adds at most one ad per call and then schedules itself again, so the queue fills gradually and
// is topped up after ads are taken. With a limit of 3, two queued ads and one loading make it
// full, and the longer wait applies.
void Trova_Settings::CacheAllAds() {
  // The clamps to zero matter: a negative number cast to std::size_t would become huge.
  const std::size_t held = moreGames_Ads.size() + static_cast<std::size_t>(std::max(m_MoreGamesLoading, 0));
  // Creatives still loading count too, so the queue never grows past the limit.
  if (held < static_cast<std::size_t>(std::max(maxLimit_IconCached_Ads, 0))) {
    CacheAd(CreativeType::VideoMoreGames, FillList::MoreGames, moreGames_Apps, Constants::lastMGLoaded, {});
    Invoke("CacheAllAds", k_CacheAllAdsShortWait);
  } else {
    Invoke("CacheAllAds", k_CacheAllAdsLongWait);
  }
}

// Native and interstitial ads share targeted_Apps but keep separate saved positions, so neither
// moves the other's rotation. A request turned away here gets no callback.
void Trova_Settings::GetAdDetails(CreativeType creativeType, OnAdCached onAdCached) {
  if (!CanAdsShow()) return;
  std::string key;
  if (creativeType == CreativeType::VideoNative) {
    key = Constants::lastNativeVideoLoaded;
  } else if (creativeType == CreativeType::VideoInterstitial) {
    if (intAdStatus == AdStatus::Loading) return;
    key = Constants::lastTargetADLoaded;
  } else {
    return;
  }
  CacheAd(creativeType, FillList::None, targeted_Apps, key, std::move(onAdCached));
}

// Hands out the oldest queued ad and removes it, so a queued ad is served once. Null means not
// initialized or nothing ready yet; CacheAllAds refills the queue on its own timer.
AdDetailsPtr Trova_Settings::GetAdDetailsMG(CreativeType creativeType) {
  if (!CanAdsShow() || moreGames_Ads.empty()) return nullptr;
  AdDetailsPtr ad = moreGames_Ads.front();
  moreGames_Ads.pop_front();
  // For a native view the same app and creative number are pointed at the VideoNative folder; the
  // loaded picture stays.
  if (creativeType == CreativeType::VideoNative) {
    ad->creativeType = CreativeType::VideoNative;
    ad->videoURL = CreativeAddress(CreativeType::VideoNative, *ad, Constants::VideoFormat);
  }
  return ad;
}

// Loads an ad for a named app directly, without reading or moving a saved rotation position.
void Trova_Settings::GetCustomAdTrova(const std::string& gameName, CreativeType creativeType, OnAdCached onAdCached) {
  if (!CanAdsShow()) return;
  const AppData_Struct* app = FindApp(gameName);
  if (app == nullptr) {
    Log("Trova: no app named \"" + gameName.substr(0, 64) + "\" in the app list: skipped");
    return;
  }
  const AppData_Struct copy = *app;
  LoadCreativeAD(copy, creativeType, FillList::None, std::move(onAdCached));
}

}  // namespace Trova
