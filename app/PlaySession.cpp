#include "PlaySession.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "CounterWatch.h"
#include "DataFolder.h"
#include "GameTypes.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceJournal.h"
#include "foundation/GameConfig.h"
#include "foundation/GameSettings.h"
#include "shell/GameManager.h"
#include "shell/StorageManager.h"

using namespace BrevikSDKSlim;

namespace {

constexpr int k_GameSceneIndex = 1;

class Session {
 public:
  Session(const PlayOptions& options, std::ostream& out) : m_Options(options), m_Out(out), m_Random(options.seed) {}

  PlaySummary Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    try {
      PrepareDataFolder(m_Options.dataDir);
    } catch (const UnusableDataFolder& e) {
      throw PlayError(e.what());
    }
    RegisterGameTypes();
    Engine::Services::ServiceJournal::Get().SetFolder(m_Options.dataDir);

    Engine::RuntimeSettings settings;
    settings.contentDir = m_Options.contentDir;
    settings.dataDir = m_Options.dataDir;
    Engine::Runtime runtime(std::move(settings));
    m_Runtime = &runtime;

    try {
      GameSettings::Require();
      GameConfig::Require();
      m_Counters.Reset();
      runtime.LoadScene(k_GameSceneIndex);
    } catch (const std::exception& e) {
      throw PlayError(e.what());
    }
    Subscribe();
    Step();  // start steps: the game loop announces the loaded level
    m_Summary.firstLevel = StorageManager::Instance().CurrentLevel();

    for (int level = 0; level < m_Options.levels; ++level) PlayLevel();

    runtime.RequestQuit();
    Unsubscribe();
    m_Summary.launchCount = StorageManager::Instance().GameLaunchCount();
    m_Summary.currentLevel = StorageManager::Instance().CurrentLevel();
    m_Summary.highScoreLevel = StorageManager::Instance().HighScoreLevel();
    m_Summary.frames = runtime.time().frameCount;
    m_Summary.simulatedSeconds = runtime.time().unscaledTime;
    m_Runtime = nullptr;
    m_Summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    PrintSummary();
    return m_Summary;
  }

 private:
  GameManager& Loop() { return GameManager::Instance(); }

  void Step() {
    m_Runtime->Step();
    PollCounters();
  }

  void PollCounters() {
    m_Counters.Poll([this](const std::string& name, int before, int after) {
      Line() << "stored " << name << " " << before << " -> " << after << "\n";
    });
  }

  // A call into the game loop, with the counters it changed reported after it.
  template <class F>
  void Drive(F&& call) {
    call(Loop());
    PollCounters();
  }

  void PlayFor(double seconds) {
    const double until = m_Runtime->time().unscaledTime + seconds;
    while (m_Runtime->time().unscaledTime + 1e-9 < until) Step();
  }

  double Between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_Random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(m_Random); }

  // One level: start, play, then complete or fail (reviving by a seeded choice
  // while continues are offered), then reset.
  void PlayLevel() {
    ++m_Summary.levelsPlayed;
    Drive([](GameManager& loop) { loop.StartGame(); });
    Step();
    while (true) {
      PlayFor(Between(5.0, 30.0));
      if (Chance(0.6)) {
        Drive([](GameManager& loop) { loop.LevelCompleted(); });
        ++m_Summary.levelsCompleted;
        break;
      }
      Drive([](GameManager& loop) { loop.GameOver(false); });
      Step();
      if (Loop().GameState == eGameState::GamePreOver && Chance(0.5)) {
        PlayFor(Between(1.0, 3.0));  // the rewarded video
        Drive([](GameManager& loop) { loop.LevelContinue(); });
        ++m_Summary.revives;
        continue;
      }
      if (Loop().GameState == eGameState::GamePreOver) Drive([](GameManager& loop) { loop.GameOver(true); });
      ++m_Summary.levelsFailed;
      break;
    }
    PlayFor(1.5);
    Drive([](GameManager& loop) { loop.ResetGame(); });
    Step();
  }

  std::ostream& Line() {
    m_Out << "[" << std::fixed << std::setprecision(2) << std::setw(8) << m_Runtime->time().unscaledTime << "s] ";
    return m_Out;
  }

  void Subscribe() {
    const auto add = [this](Engine::Event<>& event, const char* name) {
      Engine::Delegate<> handler([this, name] {
        PollCounters();  // what the operation stored before raising its event
        Line() << name << " level=" << StorageManager::Instance().CurrentLevel()
               << " state=" << ToString(Loop().GameState) << "\n";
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
    m_Out << "summary: levels played " << m_Summary.levelsPlayed << " (completed " << m_Summary.levelsCompleted
          << ", failed " << m_Summary.levelsFailed << ", revives " << m_Summary.revives << ")"
          << ", launch " << m_Summary.launchCount << ", resumed at level " << m_Summary.firstLevel
          << ", now level " << m_Summary.currentLevel << ", high-score level " << m_Summary.highScoreLevel << "\n"
          << "summary: simulated " << std::setprecision(1) << m_Summary.simulatedSeconds << " s in "
          << m_Summary.frames << " frames, wall time " << std::setprecision(3) << m_Summary.wallSeconds << " s\n";
  }

  const PlayOptions& m_Options;
  std::ostream& m_Out;
  std::mt19937_64 m_Random;
  Engine::Runtime* m_Runtime = nullptr;
  CounterWatch m_Counters;
  PlaySummary m_Summary;
  std::vector<std::pair<Engine::Event<>*, Engine::Delegate<>>> m_Handlers;
};

}  // namespace

PlaySummary RunPlaySession(const PlayOptions& options, std::ostream& out) { return Session(options, out).Run(); }
