// The download chain: four JSON files, one after another, then the cache file.
#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/http/HttpClient.h"
#include "src/crosspromo/TrovaCacheFile.h"
#include "src/crosspromo/TrovaNames.h"
#include "src/crosspromo/Trova_Settings.h"

namespace Trova {
namespace {

constexpr const char* k_TagRemoteSettings = "AppRemoteSettings";
constexpr const char* k_TagCreativeGroup = "CreativeGroup";
constexpr const char* k_TagMoreGames = "CreativeMoreGames";
constexpr const char* k_TagAppsList = "AppsList";

// A group name from the remote settings, before it goes into an address.
const std::string& RequireGroupName(const std::string& name, const char* field) {
  if (!IsSafeName(name))
    throw RecordError(std::string("Trova: refused the ") + field + " \"" + name.substr(0, 64) + "\": not a plain name");
  return name;
}

}  // namespace

// Starts the chain for the configured game. isInitialized drops first, so it stays false after
// each early return below; the AppsList step of ReadDataFiles raises it again.
void Trova_Settings::InitRemoteSettings() {
  isInitialized = false;
  if (m_ChainRunning) {
    Log("Trova: a download chain is already running");
    return;
  }
  std::string game = GetGameName();
  if (game.empty()) {
    Engine::Logger::Default().LogError("Game Name Is missing");
    return;
  }
  // Blanks would fail IsSafeName, so "My Game" is requested as "RemoteSettings/My_Game.txt".
  std::replace(game.begin(), game.end(), ' ', '_');
  if (!IsSafeName(game)) {
    Engine::Logger::Default().LogError("Trova: refused the game name \"" + game.substr(0, 64) + "\": not a plain name");
    return;
  }
  // Raised before the first step starts, so a second call is turned away until EndChain or
  // OnDisable lowers it.
  m_ChainRunning = true;
  StartStep(std::string(Constants::remoteSettings) + game + Constants::dataFormat, k_TagRemoteSettings);
}

// The tag travels with the request and later tells ReadDataFiles which parser to use.
void Trova_Settings::StartStep(const std::string& path, const std::string& tag) {
  StartCoroutine(LoadFile(BaseAddress() + path, tag));
}

// isInitializing holds text, not a bool. The success path sets "true" itself before it calls this.
void Trova_Settings::EndChain(bool completed) {
  m_ChainRunning = false;
  if (!completed) isInitializing = "false";
}

// Both strings are taken by value: the coroutine outlives the caller's temporaries, and its frame
// must own what it uses after the wait.
Engine::Routine Trova_Settings::LoadFile(std::string url, std::string filename) {
  const Engine::HttpRequestPtr request = Engine::HttpClient::Current().GetText(url, {}, RequestLimits());
  // The awaiter is a named local: GCC 12 mishandles a capturing temporary
  // inside a co_await expression here.
  auto done = Engine::WaitUntil([request] { return request->isDone(); });
  co_await done;
  // A failed download ends the whole chain; there is no retry here, and a later InitRemoteSettings
  // begins again at the first file.
  if (request->result() != Engine::HttpResult::Success) {
    error_ = k_DownloadFailed + filename + request->error();
    EndChain(false);
    Log(error_);
    co_return;
  }
  ReadDataFiles(request->text(), filename);
}

// One step of the chain: the tag picks the branch, which parses the text into trova_Data_ and
// starts the next download. The order matters, because both group names come from the remote
// settings. The returned error_ is not always an error: after a good step it can hold a marker
// such as "AppsList".
std::string Trova_Settings::ReadDataFiles(const std::string& text, const std::string& filename) {
  try {
    if (filename == k_TagRemoteSettings) {
      trova_Data_.remoteSettings_Trova = ParseRemoteSettings(text);
      const std::string& group = RequireGroupName(trova_Data_.remoteSettings_Trova.creativeGroup, "creativeGroup");
      StartStep(std::string(Constants::creativeGroup) + group + Constants::dataFormat, k_TagCreativeGroup);
    } else if (filename == k_TagCreativeGroup) {
      trova_Data_.creativeGroup = ParseCreativeGroup(text);
      GetTargetedAdsList(targeted_Apps, trova_Data_.creativeGroup);
      error_ = "CreativeGroups";
      const std::string& group = RequireGroupName(trova_Data_.remoteSettings_Trova.moreGamesGroup, "moreGamesGroup");
      StartStep(std::string(Constants::creativeGroup) + group + Constants::dataFormat, k_TagMoreGames);
    } else if (filename == k_TagMoreGames) {
      trova_Data_.moreGamesGroup = ParseCreativeGroup(text);
      GetTargetedAdsList(moreGames_Apps, trova_Data_.moreGamesGroup);
      error_ = "CreativeMoreGames";
      StartStep(std::string(Constants::appsData) + Constants::AppsList + Constants::dataFormat, k_TagAppsList);
    } else if (filename == k_TagAppsList) {
      trova_Data_.appsList = ParseAppsList(text);
      error_ = "AppsList";
      // The records are saved and then read back, so file_Data_Loaded holds what the cache file
      // really contains. The flags go up only after that has worked.
      Trova_Ads::SaveTrova_DataFile(trova_Data_);
      file_Data_Loaded = Trova_Ads::GetData();
      if (!file_Data_Loaded) throw std::runtime_error("Trova: the cache file just written does not read back");
      isInitializing = "true";
      isInitialized = true;
      EndChain(true);
      // The more-games queue fills from now on (nothing else starts it).
      if (!IsInvoking("CacheAllAds")) CacheAllAds();
    }
  } catch (const std::exception& e) {
    // Refused group names and failed saves arrive here as well as parse errors. The log gets the
    // precise cause, while error_ gets the step's tag and k_ParseFailed.
    Log(e.what());
    error_ = filename + k_ParseFailed;
    Log(error_);
    EndChain(false);
  }
  return error_;
}

// Before initialization each call reads the cache file again, so settings of an earlier run can
// serve offline. The pointer leads into file_Data_Loaded and must not be kept across another call
// or a chain, since both may replace that object.
const RemoteSettings_Trova* Trova_Settings::GetRemoteSettings() {
  if (isInitialized && file_Data_Loaded) return &file_Data_Loaded->remoteSettings_Trova;
  file_Data_Loaded = Trova_Ads::GetData();
  if (file_Data_Loaded) return &file_Data_Loaded->remoteSettings_Trova;
  Log("Trova SDK not initialize");
  return nullptr;
}

}  // namespace Trova
