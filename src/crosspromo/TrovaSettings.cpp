// The client's lifecycle, its base address and the store links.
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "src/crosspromo/TrovaNames.h"
#include "src/crosspromo/Trova_Settings.h"

namespace Trova {
namespace {

// A folder as the path of a file:// address: unreserved characters and '/'
// stay, everything else is percent-encoded.
std::string FileAddressPath(const std::string& folder) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up stay positive; a negative value would print as more than
  // two hex digits.
  for (const unsigned char c : folder) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      // Room for '%', two digits and the closing null: a blank becomes "%20".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

// The names serve as server folders and as stems of the stored interstitial files, so changing one
// changes addresses and file names.
const char* CreativeTypeName(CreativeType type) {
  switch (type) {
    case CreativeType::IconS: return "IconS";
    case CreativeType::IconM: return "IconM";
    case CreativeType::VideoNative: return "VideoNative";
    case CreativeType::VideoMoreGames: return "VideoMoreGames";
    case CreativeType::VideoInterstitial: return "VideoInterstitial";
  }
  return "";
}

const char* AdStatusName(AdStatus status) {
  switch (status) {
    case AdStatus::None: return "None";
    case AdStatus::FailedToLoad: return "FailedToLoad";
    case AdStatus::Loaded: return "Loaded";
    case AdStatus::Loading: return "Loading";
  }
  return "";
}

// Looks for the settings asset with FindAsset first and LoadAsset second, then starts the chain.
// An asset of another type counts as not found because of the dynamic_cast. Without an asset no
// chain starts.
void Trova_Settings::OnEnable() {
  // Cleared first, so a failed lookup does not leave the previous asset in use.
  trova_Settings_ = nullptr;
  Engine::Runtime& runtime = Engine::Runtime::Current();
  auto* found = dynamic_cast<Trova_Settings_Data*>(runtime.FindAsset(Trova_Settings_Data::k_ResourceName));
  if (found == nullptr) {
    try {
      found = dynamic_cast<Trova_Settings_Data*>(runtime.LoadAsset(Trova_Settings_Data::k_ResourceName));
    } catch (const std::exception& e) {
      Engine::Logger::Default().LogError(std::string("Trova: the settings resource \"") +
                                         Trova_Settings_Data::k_ResourceName + "\" cannot be loaded: " + e.what());
    }
  }
  if (found == nullptr) {
    isInitialized = false;
    return;
  }
  trova_Settings_ = found;
  InitRemoteSettings();
}

void Trova_Settings::OnDisable() {
  // The engine stops this component's routines now: whatever they were
  // waiting for is given up, and nothing they counted is in flight any more.
  m_ChainRunning = false;
  m_MoreGamesLoading = 0;
  // Left at Loading, it would make GetAdDetails turn away interstitial requests after the
  // component is enabled again.
  if (intAdStatus == AdStatus::Loading) intAdStatus = AdStatus::FailedToLoad;
}

std::string Trova_Settings::BaseAddress() const {
  std::string base = trova_Settings_ ? trova_Settings_->baseURL : std::string(Constants::domainURL);
  const std::string placeholder = "{content}";
  if (const auto at = base.find(placeholder); at != std::string::npos) {
    const std::string content = std::filesystem::absolute(Engine::Runtime::Current().contentDir()).lexically_normal().string();
    base.replace(at, placeholder.size(), FileAddressPath(content));
  }
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

// Empty without an asset, which InitRemoteSettings treats as a missing game name.
std::string Trova_Settings::GetGameName() const { return trova_Settings_ ? trova_Settings_->gameName : std::string(); }

// Returns the first exact match, or null while no records are loaded. The pointer leads into
// file_Data_Loaded and ends with that object.
const AppData_Struct* Trova_Settings::FindApp(const std::string& name) const {
  if (!file_Data_Loaded) return nullptr;
  for (const AppData_Struct& app : file_Data_Loaded->appsList.gameList)
    if (app.name == name) return &app;
  return nullptr;
}

// Builds the store link for the running platform. A caller that already holds the app record
// passes it and saves the lookup; null means search by name. An empty string means no link, so
// callers must test for it.
std::string Trova_Settings::GetGameURL(const std::string& gameName, const AppData_Struct* gameId) {
  if (gameName.empty()) return "";
  if (gameId == nullptr) gameId = FindApp(gameName);
  if (gameId == nullptr) {
    Log("Trova: no app named \"" + gameName + "\" in the app list: no store link");
    return "";
  }
  const bool iOS = Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
  const std::string& id = iOS ? gameId->appStoreID : gameId->bundleID;
  // The id comes from the server's app list and becomes part of an opened link. An empty id fails
  // this test too.
  if (!IsSafeName(id)) {
    Log("Trova: refused the store id of \"" + gameName + "\": not a plain name");
    return "";
  }
  return (iOS ? Constants::appStoreLink : Constants::playstoreLink) + id;
}

void Trova_Settings::ShowNewGameAd() {
  if (newGame.empty()) return;
  const std::string link = GetGameURL(newGame, nullptr);
  if (!link.empty()) Engine::Application::OpenURL(link);
}

std::string Trova_Settings::GetNewGameAdLink() { return GetGameURL(newGame, nullptr); }

// Empty until a chain has completed, and also when the app list has no entry under the game's own
// name.
std::string Trova_Settings::GetRateGameLink() { return isInitialized ? GetGameURL(GetGameName(), nullptr) : ""; }

// Starts from the client's current settings and replaces only the two timeouts, so its other
// limits still apply. Each request calls this anew and picks up changed values.
Engine::HttpSettings Trova_Settings::RequestLimits() const {
  Engine::HttpSettings limits = Engine::HttpClient::Current().settings();
  if (trova_Settings_) {
    limits.connectTimeoutSeconds = trova_Settings_->connectTimeoutSeconds;
    limits.totalTimeoutSeconds = trova_Settings_->requestTimeoutSeconds;
  }
  return limits;
}

void Trova_Settings::Log(const std::string& message) const { Engine::Logger::Default().Log(message); }

}  // namespace Trova
