#include "PlaySession.h"

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "AppSwitcher.h"
#include "CounterWatch.h"
#include "CrossPromoCounts.h"
#include "CrossPromoViewer.h"
#include "CrossPromoWatch.h"
#include "DataFolder.h"
#include "PlayerStandIn.h"
#include "ProgressLine.h"
#include "RunLog.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/AppLifecycle.h"
#include "engine/services/ServiceJournal.h"
#include "engine/ui/Button.h"
#include "src/GameTypes.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdsSessionLog.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Random.h"
#include "src/foundation/SaturatingMath.h"
#include "src/foundation/SingletonAsset.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelComplSnug.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/Screen_LevelCompleted.h"
#include "src/shell/Screen_LevelFailed.h"
#include "src/shell/Screen_LevelFailedwithRevive.h"
#include "src/shell/StorageManager.h"

using namespace BrevikSDKSlim;

namespace {

constexpr int k_StartSceneIndex = 0;
constexpr const char* k_GameSceneName = "Game";
constexpr double k_BootTimeout = 10;  // simulated seconds for the start scene to load the game scene
constexpr double k_RoomReadyTimeout = 60;     // simulated seconds for a room to load
constexpr double k_LevelTimeout = 20 * 60;    // simulated seconds for a level to end
constexpr double k_RoomButtonPatience = 0.5;  // between two taps on the room list
constexpr double k_WelcomePatience = 1.0;     // for the first tap to start the level
constexpr const char* k_CompletedScreen = "Screen_LevelCompleted";
constexpr const char* k_ReviveScreen = "Screen_LevelFailedwithRevive";
constexpr const char* k_FailedScreen = "Screen_LevelFailed";
constexpr const char* k_Coins = "CoinsAmount";
constexpr double k_ScreenOpenTimeout = 10;  // simulated seconds for a result screen to open
// Simulated seconds for a result screen to be done: a rewarded video, the coin
// fly and the screen's own countdowns all fit well inside.
constexpr double k_ScreenTimeout = 300;
// A tap on a room behind a video: how long the player waits for the video
// (and the room it opens) before choosing again, and how often it tries.
constexpr double k_VideoRoomPatience = 3.0;
constexpr int k_VideoRoomTries = 3;

// The booster buttons of the level HUD, and the stored count of each.
struct BoosterButton {
  const char* path;
  const char* key;
};
constexpr BoosterButton k_Boosters[] = {
    {"HUD/Power/Hint", "Hint"},
    {"HUD/Power/TimerAdd", "TimerAdd"},
    {"HUD/Power/Freeze", "FrozenAdd"},
    {"HUD/Power/Shadow", "ShadowAdd"},
};

bool IsBoosterKey(const std::string& name) {
  for (const BoosterButton& b : k_Boosters)
    if (name == b.key) return true;
  return false;
}

bool IsUsable(const Engine::Button* button) {
  return button != nullptr && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

bool IsActive(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Every room the list offers failed to load.
struct NoRoomLeft {};
// A signal asked the run to stop.
struct Interrupted {
  int signal;
};
constexpr const char* k_GameLoopService = "game-loop";

class Session {
 public:
  Session(const PlayOptions& options, std::ostream& out)
      : m_Options(options),
        m_Out(out),
        m_Log(out, options.json ? RunLog::Format::Json : RunLog::Format::Prose),
        m_Random(options.seed),
        m_AppSwitcher(options.seed) {}

  PlaySummary Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    try {
      PrepareDataFolder(m_Options.dataDir);
      Engine::CheckContentFolder(m_Options.contentDir);
    } catch (const std::exception& e) {
      throw UsageError(e.what());
    }
    // Held until the runtime (and its store) is gone: a second game on this
    // folder is refused before it reads a counter.
    std::optional<Engine::DataFolderLock> folderLock;
    try {
      folderLock.emplace(m_Options.dataDir);
    } catch (const std::exception& e) {
      throw PlayError(e.what());
    }
    RegisterGameTypes();

    Engine::RuntimeSettings settings;
    settings.contentDir = m_Options.contentDir;
    settings.dataDir = m_Options.dataDir;
    Engine::Runtime runtime(std::move(settings));
    m_Runtime = &runtime;
    // The journal and the random stream are the runtime's own. The journal's
    // lines of this run follow a start record naming it, its seed and options.
    auto& journal = Engine::Services::ServiceJournal::Get();
    journal.SetFolder(m_Options.dataDir);
    journal.BeginRun({{"seed", m_Options.seed},
                      {"options",
                       {{"levels", m_Options.levels},
                        {"seed", m_Options.seed},
                        {"skill", m_Options.skill},
                        {"json", m_Options.json},
                        {"data", m_Options.dataDir.string()},
                        {"content", m_Options.contentDir.string()}}}});
    m_Summary.runId = journal.runId();
    // Counted as recorded: the journal keeps only its latest calls in memory.
    journal.SetListener([this](const Engine::Services::ServiceCall& call) { CountCrossPromotion(m_Summary.crossPromo, call); });
    // The game's own random draws (silhouette timings, pools) follow the seed too.
    BrevikSDKSlim::Random::Seed(static_cast<std::uint32_t>(m_Options.seed));

    // The scenes and the settings assets are checked before anything plays:
    // a fault there is bad content, not a failed run.
    try {
      GameSettings::Require();
      GameConfig::Require();
      Engine::CheckContent(runtime);
    } catch (const BrevikSDKSlim::MissingSettingsAssetError& e) {
      throw UsageError((m_Options.contentDir / "assets").string() + ": " + e.what());
    } catch (const std::exception& e) {
      throw UsageError(e.what());
    }

    // Rooms load on the asset loader's thread and the simulated ads service calls
    // back on its own threads. Waiting for them once per frame, each right after
    // its frame step, lands every load and ad callback in the same frame of every
    // run: the same seed plays the same run.
    runtime.setWaitForWorkers(true);
    m_AdsLog = std::make_unique<AdsSessionLog>([this](const std::string& line) { Said(line); });
    auto& input = Engine::Input::UseSource<Engine::ScriptedInputSource>();
    m_Player = std::make_unique<PlayerStandIn>(input, PlayerStandIn::Options{m_Options.skill, m_Options.seed});
    m_Player->setNotice([this](const std::string& text) { Said(text); });

    try {
      m_Counters.Reset();
      for (const BoosterButton& b : k_Boosters)
        if (Engine::PlayerPrefs::HasKey(b.key)) m_KnownBoosterKeys.push_back(b.key);
      m_Summary.coinsAtStart = m_Counters.Value(k_Coins);
      // The app boots as on a device: the start scene shows for 2 s, then loads the game scene.
      runtime.LoadScene(k_StartSceneIndex);
      m_CrossPromo.Start(m_Options.seed);
    } catch (const std::exception& e) {
      throw PlayError(e.what());
    }
    Subscribe();
    WaitForGameScene();
    try {
      Step();  // start steps: the game loop announces the loaded level
      m_Summary.firstLevel = StorageManager::Instance().CurrentLevel();
      for (int level = 0; level < m_Options.levels; ++level) PlayLevel();
    } catch (const NoRoomLeft&) {
      // Every room the list offers failed to load: the run ends with what it played.
      Emit("no-room-left", {}, "the room list offers no room that loads: the run ends");
      if (m_Summary.levelsPlayed == 0) {
        Unsubscribe();
        m_Player.reset();
        m_AdsLog.reset();
        throw PlayError("no level could be played: " + NotLoadedText());
      }
    } catch (const Interrupted& stop) {
      // Stopped at a frame boundary: what was played is summed up as usual.
      m_Summary.stopSignal = stop.signal;
      Emit("interrupted", {{"signal", stop.signal}},
           std::string("interrupted by ") + (stop.signal == SIGTERM ? "SIGTERM" : "SIGINT") + ": the run ends");
    } catch (...) {
      Unsubscribe();
      m_Player.reset();
      m_AdsLog.reset();
      throw;
    }

    ReadRoomList();
    runtime.RequestQuit();
    Unsubscribe();
    // A stop can fall between a claim and its payment: the check needs a whole level.
    if (m_Summary.stopSignal == 0) CheckCoins();
    else m_Summary.coinsTotal = Engine::PlayerPrefs::GetInt(k_Coins, 0);
    Engine::PlayerPrefs::Save();
    m_Summary.launchCount = StorageManager::Instance().GameLaunchCount();
    m_Summary.currentLevel = StorageManager::Instance().CurrentLevel();
    m_Summary.highScoreLevel = StorageManager::Instance().HighScoreLevel();
    m_Summary.serviceEvents = CountServiceEvents(Engine::Services::ServiceJournal::Get().verdicts());
    m_Summary.frames = runtime.time().frameCount;
    m_Summary.simulatedSeconds = runtime.time().unscaledTime;
    m_Summary.itemsPlaced = m_Player->counts().placed;
    m_Summary.dropsMissed = m_Player->counts().missed;
    m_Summary.boxTaps = m_Player->counts().boxTaps;
    m_Summary.adsShown = m_AdsLog->adsShown();
    m_Summary.rewardsPaid = m_AdsLog->rewardsPaid();
    m_Summary.appOpenAdsShown = m_AdsLog->adsShown(Engine::Services::AdFormat::AppOpen);
    m_Player.reset();
    m_AdsLog.reset();
    m_Runtime = nullptr;
    m_Progress.Clear();
    m_Summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // What can still be saved is saved before the run reports how it went.
    Engine::PrefsStore& store = runtime.prefs();
    store.Save();
    if (m_Log.format() == RunLog::Format::Json) m_Log.Summary(m_Summary.simulatedSeconds, m_Summary.frames, SummaryJson(m_Summary));
    else PrintSummary();
    CheckStore(store);
    return m_Summary;
  }

 private:
  GameManager& Loop() { return GameManager::Instance(); }
  double Now() const { return m_Runtime->time().unscaledTime; }

  // One frame; a stop asked for by a signal is taken here, between frames.
  void Step() {
    if (m_Options.stopRequested && m_Options.stopRequested() != 0) throw Interrupted{m_Options.stopRequested()};
    // A cross-promotion view in front of the game is watched and closed
    // whatever the player is waiting for meanwhile.
    m_Viewing = m_Viewer.Act(Now(), [this](const std::string& kind, const nlohmann::json& fields,
                                           const std::string& prose) { Emit(kind, fields, prose); });
    if (m_AppSwitcher.Due(Now())) LeaveAndComeBack();
    m_Runtime->Step();
    PollCounters();
    PollScreens();
    m_CrossPromo.Poll([this](const std::string& line) { Said(line); });
    m_Progress.Update(m_Summary.levelsPlayed, m_Options.levels, m_Runtime->time().unscaledTime);
  }

  // The player switches to another app for one frame and back: the game
  // pauses and resumes, and the ads service's app-state notifier tells of both.
  void LeaveAndComeBack() {
    Emit("app-state", {{"state", "background"}}, "app sent to the background");
    Engine::Services::SendAppToBackground(*m_Runtime);
    m_Runtime->Step();
    Engine::Services::BringAppToForeground(*m_Runtime);
    ++m_Summary.foregroundReturns;
    Emit("app-state", {{"state", "foreground"}}, "app back in the foreground");
  }

  // Steps through the start scene until it has loaded the game scene.
  void WaitForGameScene() {
    while (m_Runtime->activeScene().name() != k_GameSceneName) {
      if (Now() > k_BootTimeout)
        throw PlayError("the start scene did not load the game scene within " +
                        std::to_string(static_cast<int>(k_BootTimeout)) + " s");
      m_Runtime->Step();
    }
  }

  // One frame with the player at the screen.
  void PlayStep() {
    if (!m_Viewing) m_Player->Act(Now());
    Step();
  }

  void PollCounters() {
    m_Counters.Poll([this](const std::string& name, int before, int after) {
      Emit("stored", {{"name", name}, {"before", before}, {"after", after}},
           "stored " + name + " " + std::to_string(before) + " -> " + std::to_string(after));
      if (IsBoosterKey(name)) NoteBoosterCount(name, before, after);
      if (name != k_Coins) return;
      // Differences of stored ints need 64 bits: a hostile store may hold INT_MIN or INT_MAX.
      const std::int64_t paid = BrevikSDKSlim::Difference(after, before);
      m_CoinsSeenPaid += paid;
      Emit("stars-paid", {{"paid", paid}, {"total", after}},
           "stars paid: " + std::to_string(paid) + " (total " + std::to_string(after) + ")");
    });
  }

  // Reports the screens the menu manager lists as opened since the last poll.
  void PollScreens() {
    if (MenuManagerBase::IsInstanceNull()) return;
    const std::vector<std::string>& opened = MenuManagerBase::Instance().OpenedScreens;
    for (const std::string& name : opened) {
      if (std::find(m_OpenedScreens.begin(), m_OpenedScreens.end(), name) != m_OpenedScreens.end()) continue;
      Emit("screen-opened", {{"screen", name}}, "screen opened: " + name);
      ++m_Summary.screensOpened[name];
    }
    m_OpenedScreens = opened;
  }

  bool IsOpen(const char* screen) {
    return !MenuManagerBase::IsInstanceNull() && MenuManagerBase::Instance().IsScreenOpened(screen);
  }

  // Steps until the result screen opens and returns it; a screen that never
  // opens is an error, so the run cannot hang on it.
  template <class T>
  T& WaitForScreen(const char* name) {
    const double deadline = Now() + k_ScreenOpenTimeout;
    while (!IsOpen(name)) {
      if (Now() > deadline)
        throw PlayError(std::string(name) + " did not open within " +
                        std::to_string(static_cast<int>(k_ScreenOpenTimeout)) + " s of the level's end");
      Step();
    }
    T* screen = MenuManagerBase::Instance().GetMenuScreen<T>();
    if (screen == nullptr) throw PlayError(std::string(name) + " is listed as open but not registered");
    return *screen;
  }

  void CheckScreenDeadline(const char* name, double deadline) {
    if (Now() > deadline)
      throw PlayError(std::string(name) + " was still open after " + std::to_string(static_cast<int>(k_ScreenTimeout)) +
                      " s");
  }

  // How long the player looks at a screen before pressing something.
  double ButtonReaction() { return Between(0.3, 0.9); }

  void Press(const char* screen, const Engine::Button& button) {
    if (m_Player->TapButton(button))
      Emit("button-tapped", {{"screen", screen}, {"button", button.gameObject()->name()}},
           std::string(screen) + ": tapped " + button.gameObject()->name());
  }

  // The completed screen shows the room's star popup: the player claims. A
  // room completed for the first time pays its stars through the HUD; the
  // popup resets the game itself, which closes the screen.
  void PlayCompletedScreen() {
    WaitForScreen<Screen_LevelCompleted>(k_CompletedScreen);
    LevelComplSnug* popup = m_Runtime->FindObjectOfType<LevelComplSnug>();
    if (popup == nullptr) throw PlayError(std::string(k_CompletedScreen) + " shows no star popup");
    const Engine::Ref<LevelComplSnug> shown(popup);
    Engine::Transform* claimAt = popup->transform()->Find("Claim Button");
    Engine::Button* claim = claimAt != nullptr ? claimAt->gameObject()->GetComponent<Engine::Button>() : nullptr;
    if (claim == nullptr) throw PlayError(std::string(k_CompletedScreen) + ": the star popup has no \"Claim Button\"");
    const Engine::Ref<Engine::Button> claimRef(claim);
    double nextLook = Now() + ButtonReaction();
    const double deadline = Now() + k_ScreenTimeout;
    bool paid = false;
    int stars = 0;
    while (IsOpen(k_CompletedScreen)) {
      CheckScreenDeadline(k_CompletedScreen, deadline);
      LevelComplSnug* now = shown.get();
      if (!paid && now != nullptr && now->claimed()) {
        paid = true;
        m_Summary.coinsPaid = BrevikSDKSlim::SaturatingAdd(m_Summary.coinsPaid, stars);
        Emit("star-popup-paid", {{"screen", k_CompletedScreen}, {"stars", stars}},
             std::string(k_CompletedScreen) + ": the star popup pays " + std::to_string(stars));
      }
      if (!paid && now != nullptr && Now() >= nextLook && IsUsable(claimRef.get())) {
        // What the claim pays is settled before it is made.
        stars = now->OnceTimeStar() ? std::max(now->amountStar, 0) : 0;
        Press(k_CompletedScreen, *claimRef);
        nextLook = Now() + ButtonReaction();
      }
      Step();
    }
    if (!paid) throw PlayError(std::string(k_CompletedScreen) + " closed without its claim");
  }

  // The revive screen: by seed, revive with a rewarded video while the button
  // is usable, give up with "No Thanks" once it shows, or let the countdown
  // run out. True when the level goes on.
  bool PlayReviveScreen() {
    Screen_LevelFailedwithRevive& screen = WaitForScreen<Screen_LevelFailedwithRevive>(k_ReviveScreen);
    enum class Choice { Revive, NoThanks, Wait };
    const auto choice = static_cast<Choice>(std::uniform_int_distribution<int>(0, 2)(m_Random));
    bool asked = false;
    double nextLook = Now() + ButtonReaction();
    const double deadline = Now() + k_ScreenTimeout;
    while (IsOpen(k_ReviveScreen)) {
      CheckScreenDeadline(k_ReviveScreen, deadline);
      if (Now() >= nextLook && screen.canClickButtons() && !screen.isWaitingForVideo()) {
        if (choice == Choice::Revive && !asked && IsUsable(screen.m_Revive.get())) {
          Press(k_ReviveScreen, *screen.m_Revive);
          asked = true;
        } else if (choice == Choice::NoThanks && IsUsable(screen.m_NoThanks.get())) {
          Press(k_ReviveScreen, *screen.m_NoThanks);
        }
        nextLook = Now() + ButtonReaction();
      }
      Step();
    }
    return Loop().GameState == eGameState::Playing;
  }

  // The failed screen: its tap restarts (resets the game and closes it).
  void PlayFailedScreen() {
    Screen_LevelFailed& screen = WaitForScreen<Screen_LevelFailed>(k_FailedScreen);
    double nextLook = Now() + ButtonReaction();
    const double deadline = Now() + k_ScreenTimeout;
    while (IsOpen(k_FailedScreen)) {
      CheckScreenDeadline(k_FailedScreen, deadline);
      if (Now() >= nextLook && IsUsable(screen.m_TapToRestart.get())) {
        Press(k_FailedScreen, *screen.m_TapToRestart);
        nextLook = Now() + ButtonReaction();
      }
      Step();
    }
  }

  // The stars stored now are those at the start plus what the star popups
  // paid (the stored total stops at INT_MAX), and every change of the stored
  // total was one of those payments.
  void CheckCoins() {
    m_Summary.coinsTotal = Engine::PlayerPrefs::GetInt(k_Coins, 0);
    const int expected = BrevikSDKSlim::SaturatingAdd(m_Summary.coinsAtStart, m_Summary.coinsPaid);
    if (m_Summary.coinsTotal != expected ||
        m_CoinsSeenPaid != BrevikSDKSlim::Difference(expected, m_Summary.coinsAtStart))
      throw PlayError("stored coins " + std::to_string(m_Summary.coinsTotal) + " are not the " +
                      std::to_string(m_Summary.coinsAtStart) + " at the start plus the " +
                      std::to_string(m_Summary.coinsPaid) + " the star popups paid (stored changes add up to " +
                      std::to_string(m_CoinsSeenPaid) + ")");
  }

  // A write or save that did not reach the file loses progress the run printed
  // as stored: the run fails, naming the store and the first reason.
  static void CheckStore(const Engine::PrefsStore& store) {
    if (store.failureCount() == 0) return;
    throw PlayError("the preferences store failed " + std::to_string(store.failureCount()) +
                    " time(s), so this run's progress is not all stored; the first: " + store.firstFailure());
  }

  // A call into the game loop, with the counters it changed reported after it.
  template <class F>
  void Drive(F&& call) {
    call(Loop());
    PollCounters();
  }

  double Between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_Random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(m_Random); }

  // Steps until a room stands ready behind the start panel, choosing one on
  // the room list whenever the list is up: a room not completed yet, open or
  // behind a video (tried a few times, while no ad is on the screen), else the
  // next open one; never one that failed to load. Returns its room index.
  int WaitForRoom() {
    const double deadline = Now() + k_RoomReadyTimeout;
    double nextButtonTap = 0;
    int videoTries = 0;
    while (Now() < deadline) {
      GameManagerLoadable& loader = GameManagerLoadable::Instance();
      PopUpManager& popUps = PopUpManager::Instance();
      const bool loading = IsActive(loader.loadingScreen);
      const int current = popUps.unlockManagerRoom ? popUps.unlockManagerRoom->currentRoom : 0;
      if (!loading && IsActive(popUps.levelStart) && !IsActive(popUps.levelSelection)) {
        Engine::GameObject* room = loader.loadedRoom();
        if (room == nullptr || room->IsDestroyPending())
          throw PlayError("the room did not load: " +
                          (loader.lastLoadError().empty() ? std::string("no room instance") : loader.lastLoadError()));
        return current;
      }
      // A room that failed to load sends the player back to the list.
      if (!loading && !loader.lastLoadError().empty() && !m_Summary.roomsNotLoaded.contains(current)) {
        m_Summary.roomsNotLoaded[current] = loader.lastLoadError();
        m_BrokenRooms.push_back(current);
        Emit("room-not-loaded", {{"room", current}, {"reason", loader.lastLoadError()}},
             "room " + std::to_string(current) + " did not load: " + loader.lastLoadError());
      }
      if (!loading && !m_Player->screenCovered() && IsActive(popUps.levelSelection) && Now() >= nextButtonTap) {
        // Now and then the more-games button on the room list first: the
        // panel is watched and closed before a room is picked.
        if (m_Viewer.MaybeOpenMoreGames(Now(), [this](const std::string& kind, const nlohmann::json& fields,
                                                      const std::string& prose) { Emit(kind, fields, prose); })) {
          while (m_Viewer.moreGamesOpen()) Step();
          continue;
        }
        PlayerStandIn::RoomChoice choice;
        if (!m_Player->TapRoomButton(m_LastRoom, videoTries >= k_VideoRoomTries, m_BrokenRooms, choice)) {
          if (!m_BrokenRooms.empty()) throw NoRoomLeft();
          throw PlayError("the room list shows no room to enter");
        }
        Emit("room-tapped", {{"room", choice.index}, {"videoLocked", choice.videoLocked}},
             "room list: tapped room " + std::to_string(choice.index) + (choice.videoLocked ? " (behind a video)" : ""));
        if (choice.videoLocked) {
          ++videoTries;
          m_VideoRoomTapped = choice.index;
        }
        nextButtonTap = Now() + (choice.videoLocked ? k_VideoRoomPatience : k_RoomButtonPatience);
      }
      Step();
    }
    throw PlayError("no room became ready within " + std::to_string(static_cast<int>(k_RoomReadyTimeout)) + " s");
  }

  // The player's first tap on the ready room, once no ad covers it, starts the
  // level through the welcome screen, which lies under the room list and the
  // loading screen and takes that tap. Without a welcome screen (no menus in the scene) the
  // session starts the level itself.
  void StartTheLevel() {
    const double deadline = Now() + k_ScreenTimeout;
    double giveUp = Now() + k_WelcomePatience;
    while (Loop().GameState != eGameState::Playing && Now() < giveUp) {
      // An ad over the game (an interstitial after a reset) is waited out first.
      if (m_Player->screenCovered()) giveUp = std::min(Now() + k_WelcomePatience, deadline);
      PlayStep();
    }
    if (Loop().GameState == eGameState::Playing) return;
    Emit("level-started-by-runner", {}, "no welcome screen took the tap: the session starts the level");
    Drive([](GameManager& loop) { loop.StartGame(); });
  }

  // Plays until the level completes or fails, using a booster now and then.
  void PlayUntilLevelEnds() {
    const double deadline = Now() + k_LevelTimeout;
    m_NextBoosterLook = Now() + Between(2, 8);
    while (Loop().GameState == eGameState::Playing) {
      if (Now() > deadline) throw PlayError("a level did not end within " + std::to_string(k_LevelTimeout) + " s");
      MaybeUseBooster();
      PlayStep();
    }
    m_Player->LetGo();
  }

  // Every few seconds, by seed, the player taps a booster button with its
  // hands free: one with charges uses one, one at 0 asks for a video that
  // gives a charge (the stored counts report both).
  void MaybeUseBooster() {
    if (Now() < m_NextBoosterLook || !m_Player->handsFree() || m_Player->screenCovered()) return;
    m_NextBoosterLook = Now() + Between(4, 12);
    if (!Chance(0.5)) return;
    const BoosterButton& pick = k_Boosters[std::uniform_int_distribution<int>(0, 3)(m_Random)];
    Engine::GameObject* go = m_Runtime->FindByPath(pick.path);
    const Engine::Button* button = go != nullptr ? go->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr || !IsUsable(button)) return;
    if (m_Player->TapButton(*button)) Emit("booster-tapped", {{"button", go->name()}}, "booster: tapped " + go->name());
  }

  void NoteBoosterCount(const std::string& key, int before, int after) {
    if (std::find(m_KnownBoosterKeys.begin(), m_KnownBoosterKeys.end(), key) == m_KnownBoosterKeys.end()) {
      m_KnownBoosterKeys.push_back(key);  // the first room start stores its first charge
      return;
    }
    int& total = after < before ? m_Summary.boostersUsed[key] : m_Summary.boosterRefills[key];
    const std::int64_t change = BrevikSDKSlim::Difference(after, before);
    total = BrevikSDKSlim::SaturatingAdd(total, change < 0 ? -change : change);
  }

  // The rooms the list shows completed and open once the run is over.
  void ReadRoomList() {
    if (PopUpManager::IsInstanceNull() || !PopUpManager::Instance().unlockManagerRoom) return;
    for (const auto& ref : PopUpManager::Instance().unlockManagerRoom->levelRooms) {
      const LevelRoom* room = ref.get();
      if (room == nullptr) continue;
      if (room->unlockRoom.isLevelCompl) m_Summary.roomsCompleted.push_back(room->roomNumber);
      if (room->unlockRoom.isUnlock) m_Summary.roomsUnlocked.push_back(room->roomNumber);
    }
  }

  // One level: wait for the room, start, play, then complete or fail
  // (reviving while the revive screen takes the offer), through the result
  // screens, whose buttons reset the game.
  void PlayLevel() {
    const int room = WaitForRoom();
    if (m_VideoRoomTapped == room) {
      ++m_Summary.roomsUnlockedByVideo;
      Emit("room-opened-by-video", {{"room", room}}, "room " + std::to_string(room) + " opened with a video");
    }
    m_VideoRoomTapped = -1;
    m_LastRoom = room;
    m_Summary.rooms.push_back(room);
    ++m_Summary.levelsPlayed;
    const std::string& instance = GameManagerLoadable::Instance().loadedRoom()->name();
    Emit("room-ready", {{"room", room}, {"instance", instance}}, "room " + std::to_string(room) + " ready: " + instance);
    StartTheLevel();
    while (true) {
      PlayUntilLevelEnds();
      if (Loop().GameState == eGameState::Finished) {
        ++m_Summary.levelsCompleted;
        m_Summary.levelOutcomes.push_back(true);
        PlayCompletedScreen();
        break;
      }
      if (Loop().GameState == eGameState::GamePreOver && PlayReviveScreen()) {
        ++m_Summary.revives;
        continue;
      }
      if (Loop().GameState != eGameState::GameOver)
        throw PlayError(std::string("a level ended in state ") + ToString(Loop().GameState));
      ++m_Summary.levelsFailed;
      m_Summary.levelOutcomes.push_back(false);
      PlayFailedScreen();
      break;
    }
    Step();
  }

  // "1 (room 1 (Room_1): ...), 3 (...)".
  std::string NotLoadedText() const {
    std::string text;
    for (const auto& [room, why] : m_Summary.roomsNotLoaded)
      text += (text.empty() ? "" : ", ") + std::to_string(room) + " (" + why + ")";
    return text;
  }

  void Emit(const std::string& kind, const nlohmann::json& fields, const std::string& prose) {
    m_Log.Event(m_Runtime->time().unscaledTime, m_Runtime->time().frameCount, kind, fields, prose);
  }
  void Said(const std::string& text) { m_Log.Said(m_Runtime->time().unscaledTime, m_Runtime->time().frameCount, text); }

  void Subscribe() {
    const auto add = [this](Engine::Event<>& event, const char* name) {
      Engine::Delegate<> handler([this, name] {
        PollCounters();  // what the operation stored before raising its event
        const int level = StorageManager::Instance().CurrentLevel();
        const std::string state = ToString(Loop().GameState);
        // In the journal too, so its service calls can be read level by level.
        Engine::Services::ServiceJournal::Get().Record(k_GameLoopService, name, {{"level", level}, {"state", state}});
        Emit("game-loop", {{"event", name}, {"level", level}, {"state", state}},
             std::string(name) + " level=" + std::to_string(level) + " state=" + state);
      });
      event += handler;
      m_Handlers.push_back({&event, handler});
    };
    add(GameManagerBase::OnLevelLoaded, "OnLevelLoaded");
    add(GameManagerBase::OnLevelStarted, "OnLevelStarted");
    add(GameManagerBase::OnLevelCompleted, "OnLevelCompleted");
    add(GameManagerBase::OnLevelFailed, "OnLevelFailed");
    add(GameManagerBase::OnLevelFailedNoContinue, "OnLevelFailedNoContinue");
    add(GameManagerBase::OnLevelContinue, "OnLevelContinue");
    add(GameManagerBase::OnGameReset, "OnGameReset");
    add(GameManagerBase::OnLevelReset, "OnLevelReset");
    add(GameManagerBase::OnGamePause, "OnGamePause");
    add(GameManagerBase::OnGameUnPause, "OnGameUnPause");
  }

  void Unsubscribe() {
    for (auto& [event, handler] : m_Handlers) *event -= handler;
    m_Handlers.clear();
  }

  void PrintSummary() {
    m_Out << std::fixed << "summary: levels played " << m_Summary.levelsPlayed << " (completed " << m_Summary.levelsCompleted
          << ", failed " << m_Summary.levelsFailed << ", revives " << m_Summary.revives << ")"
          << ", launch " << m_Summary.launchCount << ", resumed at level " << m_Summary.firstLevel
          << ", now level " << m_Summary.currentLevel << ", high-score level " << m_Summary.highScoreLevel << "\n"
          << "summary: simulated " << std::setprecision(1) << m_Summary.simulatedSeconds << " s in "
          << m_Summary.frames << " frames, wall time " << std::setprecision(3) << m_Summary.wallSeconds << " s\n";
    m_Out << "summary: rooms";
    for (int room : m_Summary.rooms) m_Out << " " << room;
    const double speed = m_Summary.wallSeconds > 0 ? m_Summary.simulatedSeconds / m_Summary.wallSeconds : 0;
    m_Out << "; items placed " << m_Summary.itemsPlaced << ", drops missed " << m_Summary.dropsMissed
          << ", box taps " << m_Summary.boxTaps << "; ads shown " << m_Summary.adsShown << ", rewards paid "
          << m_Summary.rewardsPaid << "; " << std::setprecision(0) << speed
          << " simulated s per wall s\n";
    m_Out << "summary: " << AppOpenSummaryText(m_Summary.appOpenAdsShown, m_Summary.foregroundReturns) << "\n";
    m_Out << "summary: screens opened";
    for (const auto& [name, count] : m_Summary.screensOpened) m_Out << " " << name << " x" << count;
    m_Out << "; stars paid " << m_Summary.coinsPaid << ", stars held " << m_Summary.coinsTotal << " ("
          << m_Summary.coinsAtStart << " at the start)\n";
    const auto list = [this](const std::vector<std::string>& words) {
      if (words.empty()) m_Out << " none";
      for (const std::string& w : words) m_Out << " " << w;
    };
    m_Out << "summary: rooms completed";
    list(m_Summary.roomsCompleted);
    m_Out << "; rooms unlocked";
    list(m_Summary.roomsUnlocked);
    m_Out << " (" << m_Summary.roomsUnlockedByVideo << " with a video); rooms that did not load "
          << (m_Summary.roomsNotLoaded.empty() ? "none" : NotLoadedText()) << "\n";
    const auto countOf = [](const std::map<std::string, int>& counts, const char* key) {
      const auto it = counts.find(key);
      return it != counts.end() ? it->second : 0;
    };
    m_Out << "summary: boosters used";
    int used = 0, refilled = 0;
    for (const BoosterButton& b : k_Boosters) {
      used += countOf(m_Summary.boostersUsed, b.key);
      refilled += countOf(m_Summary.boosterRefills, b.key);
      m_Out << " " << b.key << " x" << countOf(m_Summary.boostersUsed, b.key);
    }
    m_Out << " (" << used << " in all); refilled by videos " << refilled << "\n";
    m_Out << "summary: " << ServiceEventsText(m_Summary.serviceEvents) << "\n";
    m_Out << "summary: " << CrossPromoText(m_Summary.crossPromo) << "\n";
  }

  const PlayOptions& m_Options;
  std::ostream& m_Out;
  RunLog m_Log;
  ProgressLine m_Progress;
  std::mt19937_64 m_Random;
  AppSwitcher m_AppSwitcher;
  Engine::Runtime* m_Runtime = nullptr;
  std::unique_ptr<PlayerStandIn> m_Player;
  std::unique_ptr<AdsSessionLog> m_AdsLog;
  int m_LastRoom = -1;
  int m_VideoRoomTapped = -1;  // the room behind a video last tapped on the list
  std::vector<int> m_BrokenRooms;  // rooms that failed to load, never tapped again
  double m_NextBoosterLook = 0;
  std::vector<std::string> m_KnownBoosterKeys;  // booster counts stored so far
  CounterWatch m_Counters;
  CrossPromoWatch m_CrossPromo;
  CrossPromoViewer m_Viewer{m_Options.seed};
  bool m_Viewing = false;  // a cross-promotion view held the screen at the last step
  std::int64_t m_CoinsSeenPaid = 0;          // the stored coin total's changes, summed
  std::vector<std::string> m_OpenedScreens;  // the menu manager's list at the last poll
  PlaySummary m_Summary;
  std::vector<std::pair<Engine::Event<>*, Engine::Delegate<>>> m_Handlers;
};

}  // namespace

PlaySummary RunPlaySession(const PlayOptions& options, std::ostream& out) { return Session(options, out).Run(); }

nlohmann::json SummaryJson(const PlaySummary& s) {
  nlohmann::json notLoaded = nlohmann::json::object();
  for (const auto& [room, why] : s.roomsNotLoaded) notLoaded[std::to_string(room)] = why;
  nlohmann::json serviceEvents = nlohmann::json::object();
  for (const ServiceEventCount& c : s.serviceEvents) serviceEvents[c.service] = {{"sent", c.sent}, {"rejected", c.rejected}};
  return {{"run", s.runId},
          {"interruptedBy", s.stopSignal},
          {"levelsPlayed", s.levelsPlayed},
          {"levelsCompleted", s.levelsCompleted},
          {"levelsFailed", s.levelsFailed},
          {"revives", s.revives},
          {"launch", s.launchCount},
          {"resumedAtLevel", s.firstLevel},
          {"currentLevel", s.currentLevel},
          {"highScoreLevel", s.highScoreLevel},
          {"simulatedSeconds", s.simulatedSeconds},
          {"frames", s.frames},
          {"wallSeconds", s.wallSeconds},
          {"rooms", s.rooms},
          {"itemsPlaced", s.itemsPlaced},
          {"dropsMissed", s.dropsMissed},
          {"boxTaps", s.boxTaps},
          {"adsShown", s.adsShown},
          {"rewardsPaid", s.rewardsPaid},
          {"appOpenAdsShown", s.appOpenAdsShown},
          {"foregroundReturns", s.foregroundReturns},
          {"screensOpened", s.screensOpened},
          {"starsAtStart", s.coinsAtStart},
          {"starsPaid", s.coinsPaid},
          {"starsHeld", s.coinsTotal},
          {"roomsCompleted", s.roomsCompleted},
          {"roomsUnlocked", s.roomsUnlocked},
          {"roomsUnlockedByVideo", s.roomsUnlockedByVideo},
          {"roomsNotLoaded", notLoaded},
          {"boostersUsed", s.boostersUsed},
          {"boosterRefills", s.boosterRefills},
          {"serviceEvents", serviceEvents},
          {"crossPromotion", {{"impressions", s.crossPromo.impressions}, {"clicks", s.crossPromo.clicks}}}};
}
