// The five game screens in the shipped game scene, with a network adapter the
// test answers for: the welcome tap (only once a room is ready), the
// completed screen's payout with and without a video and on every path where
// the video never answers, the reward slider's multiplier table, the revive
// countdown with its pause and resume, the failed screen's restart, the
// settings switches (also when stored elsewhere while the screen is hidden)
// and the welcome's vibration and settings buttons, and the screens' stored
// widget references.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "FakeVideoNetwork.h"
#include "RuntimeFixture.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AppOpenAdController.h"
#include "src/ads/MediationInterfaces.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/RemoteConfig.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/Screen_LevelCompleted.h"
#include "src/shell/Screen_LevelFailed.h"
#include "src/shell/Screen_LevelFailedwithRevive.h"
#include "src/shell/Screen_Settings.h"
#include "src/shell/Screen_Welcome.h"
#include "src/shell/SoundManager.h"
#include "src/shell/StorageManager.h"

namespace {

// The kit's level-completed screen with its reward controls (claim with a
// video, "No Thanks", the reward slider). The game scene shows the room's star
// popup in that screen instead; these tests put the kit's layout back.
Engine::Json KitLevelCompletedScreen() {
  std::ifstream in(std::filesystem::path(SNUG_TESTS_DIR) / "shell" / "data" / "KitLevelCompletedScreen.json");
  return Engine::Json::parse(in);
}

using TestSupport::FakeVideoNetwork;
using namespace BrevikSDKSlim;
using Engine::Json;
using Engine::Vector2;

constexpr double k_Frame = 1.0 / 60.0;

class GameScreensTest : public RuntimeFixture {
 public:
  void SetUp() override {
    RuntimeFixture::SetUp();
    AppOpenAdController::IsOtherAdsClosed = true;
    runtime().setWaitForWorkers(true);
    m_Finger = &Engine::Input::UseSource<Engine::ScriptedInputSource>();
    // The shipped scene, its ad network swapped for the fake and its completed
    // screen for the kit's own.
    Json scene = TestSupport::GameSceneJsonWithFakeAds();
    for (Json& object : scene["objects"]) {
      if (object["name"] != "Menus") continue;
      for (Json& child : object["children"])
        if (child["name"] == "Screen_LevelCompleted") child = KitLevelCompletedScreen();
    }
    m_Network = &TestSupport::BuildGameSceneWithFakeAds(runtime(), scene);
    m_CoinsChanged = Engine::Delegate<int>([this](int) { m_LastPayTime = Now(); });
    m_Reset = Engine::Delegate<>([this] {
      m_ResetTime = Now();
      ++m_Resets;
    });
    StorageManagerBase::OnCoinsAmountChanged += m_CoinsChanged;
    GameManagerBase::OnGameReset += m_Reset;
  }
  void TearDown() override {
    StorageManagerBase::OnCoinsAmountChanged -= m_CoinsChanged;
    GameManagerBase::OnGameReset -= m_Reset;
    AppOpenAdController::IsOtherAdsClosed = true;
    RuntimeFixture::TearDown();
  }

  double Now() { return runtime().time().unscaledTime; }
  void Advance(double seconds) { StepFor(seconds); }
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 15) {
    return runtime().RunUntil(done, static_cast<int>(maxSeconds / k_Frame));
  }

  // ---- the scene
  FakeVideoNetwork& Network() { return *m_Network; }
  GameManager& Loop() { return GameManager::Instance(); }
  StorageManager& Storage() { return StorageManager::Instance(); }
  MenuManagerBase& Menus() { return MenuManagerBase::Instance(); }
  template <class T>
  T& Screen() {
    T* screen = Menus().GetMenuScreen<T>();
    if (screen == nullptr) throw std::logic_error("screen not registered");
    return *screen;
  }
  static bool Shown(const Engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }
  Engine::GameObject* Find(const std::string& path) { return runtime().activeScene().FindByPath(path); }

  // ---- touches, as the player gives them: down in one frame, up in the next
  void TapAt(Vector2 point) {
    m_Finger->Tap(0, point);
    Step();
    Step();
  }
  static Vector2 PointOf(const Engine::Component* widget) {
    return Engine::RectTransform::On(*widget->gameObject()).worldRect().center();
  }
  void Tap(const Engine::Component* widget) { TapAt(PointOf(widget)); }

  // Completion as the game reports it: started, then completed.
  Screen_LevelCompleted& Complete() {
    Loop().StartGame();
    Loop().LevelCompleted();
    Step();
    return Screen<Screen_LevelCompleted>();
  }
  Screen_LevelFailedwithRevive& FailWithContinueLeft() {
    Loop().StartGame();
    Loop().GameOver(false);
    Step();
    return Screen<Screen_LevelFailedwithRevive>();
  }
  // Waits for the payout and its reset; returns the coins paid.
  int CoinsPaidUntilReset(int coinsBefore) {
    EXPECT_TRUE(StepUntil([&] { return m_Resets > 0; })) << "no game reset";
    return Storage().CoinsAmount() - coinsBefore;
  }

  Engine::ScriptedInputSource* m_Finger = nullptr;
  FakeVideoNetwork* m_Network = nullptr;
  Engine::Delegate<int> m_CoinsChanged;
  Engine::Delegate<> m_Reset;
  double m_LastPayTime = -1;
  double m_ResetTime = -1;
  int m_Resets = 0;
};

// ---------------------------------------------------------------- scene data

TEST_F(GameScreensTest, TheScreensStoredWidgetsAreTheNamedChildrenTheirSetUpStepFinds) {
  auto& welcome = Screen<Screen_Welcome>();
  auto& settings = Screen<Screen_Settings>();
  auto& completed = Screen<Screen_LevelCompleted>();
  auto& revive = Screen<Screen_LevelFailedwithRevive>();
  auto& failed = Screen<Screen_LevelFailed>();
  ASSERT_TRUE(welcome.m_TapToStart && welcome.m_SettingsButton && welcome.m_VibrationButton &&
              welcome.m_VibrationImageToggle);
  ASSERT_EQ(settings.m_Toggles.size(), 3u);
  ASSERT_TRUE(settings.m_CloseButton && settings.m_gameVersion);
  ASSERT_TRUE(completed.m_CoinGroup && completed.m_ClaimRV && completed.m_NoThanks && completed.rewardSlider);
  ASSERT_TRUE(revive.m_RVCircle && revive.m_Revive && revive.m_NoThanks);
  ASSERT_TRUE(failed.m_TapToRestart);

  const auto stored = std::make_tuple(welcome.m_TapToStart, welcome.m_SettingsButton, welcome.m_VibrationButton,
                                      welcome.m_VibrationImageToggle, settings.m_Toggles, settings.m_CloseButton,
                                      settings.m_gameVersion, completed.m_CoinGroup, completed.m_ClaimRV,
                                      completed.m_NoThanks, completed.rewardSlider, revive.m_RVCircle,
                                      revive.m_Revive, revive.m_NoThanks, failed.m_TapToRestart);
  welcome.SetRefs();
  settings.SetRefs();
  completed.SetRefs();
  revive.SetRefs();
  failed.SetRefs();
  EXPECT_TRUE(stored == std::make_tuple(welcome.m_TapToStart, welcome.m_SettingsButton, welcome.m_VibrationButton,
                                        welcome.m_VibrationImageToggle, settings.m_Toggles, settings.m_CloseButton,
                                        settings.m_gameVersion, completed.m_CoinGroup, completed.m_ClaimRV,
                                        completed.m_NoThanks, completed.rewardSlider, revive.m_RVCircle,
                                        revive.m_Revive, revive.m_NoThanks, failed.m_TapToRestart));
  // Every integer part of the slider's range has a multiplier.
  const RewardSlider& slider = *completed.rewardSlider;
  EXPECT_EQ(slider.rewardMultiplier.size(), static_cast<std::size_t>(slider.slider->maxValue()) + 1);
}

// ---------------------------------------------------------------- welcome

TEST_F(GameScreensTest, TheWelcomeTapStartsTheLevelOnlyOnceTheRoomIsReady) {
  auto& welcome = Screen<Screen_Welcome>();
  const Vector2 label = PointOf(welcome.m_TapToStart->transform()->Find("Label"));
  const Vector2 belowTheRooms(540, 100);

  // The room list covers the welcome screen at start: a tap there starts nothing.
  ASSERT_TRUE(Shown(&welcome));
  TapAt(belowTheRooms);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);

  PopUpManager::Instance().levelSelection->SetActive(false);  // as a room button does
  GameManagerLoadable::Instance().EnterRoom(0);
  Step();
  ASSERT_TRUE(Shown(GameManagerLoadable::Instance().loadingScreen.get()->transform()));
  TapAt(label);  // the loading screen covers it too
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  ASSERT_TRUE(StepUntil([] {
    return GameManagerLoadable::Instance().loadedRoom() != nullptr &&
           !GameManagerLoadable::Instance().loadingScreen->activeInHierarchy();
  }));

  TapAt(label);
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  EXPECT_FALSE(Shown(&welcome));
  EXPECT_FALSE(Menus().IsScreenOpened("Screen_Welcome"));
}

TEST_F(GameScreensTest, TheVibrationButtonFlipsTheStoredSwitchAndItsImage) {
  auto& welcome = Screen<Screen_Welcome>();
  ASSERT_FALSE(GameConfig::Require().Menus.UseScreenSettings);
  EXPECT_TRUE(Shown(welcome.m_VibrationButton.get()));
  EXPECT_FALSE(Shown(welcome.m_SettingsButton.get()));
  ASSERT_TRUE(Storage().IsVibrationOn());
  EXPECT_TRUE(welcome.m_VibrationImageToggle->state());

  for (const bool expected : {false, true}) {
    Tap(welcome.m_VibrationButton.get());  // over the room list, which covers the rest of the screen
    EXPECT_EQ(Storage().IsVibrationOn(), expected);
    EXPECT_EQ(welcome.m_VibrationImageToggle->state(), expected);
    EXPECT_EQ(Shown(welcome.m_VibrationImageToggle->OnImage.get()), expected);
    EXPECT_EQ(Shown(welcome.m_VibrationImageToggle->OffImage.get()), !expected);
  }
}

TEST_F(GameScreensTest, WithScreenSettingsTheResetShowsTheSettingsButtonWhichOpensTheSettings) {
  auto& welcome = Screen<Screen_Welcome>();
  GameConfig::Require().Menus.UseScreenSettings = true;
  Loop().ResetGame();
  Step();
  EXPECT_TRUE(Shown(&welcome));
  EXPECT_TRUE(Shown(welcome.m_SettingsButton.get()));
  EXPECT_FALSE(Shown(welcome.m_VibrationButton.get()));

  Tap(welcome.m_SettingsButton.get());
  EXPECT_TRUE(Shown(&Screen<Screen_Settings>()));
  EXPECT_TRUE(Menus().IsScreenOpened("Screen_Settings"));
  GameConfig::Require().Menus.UseScreenSettings = false;
}

// ---------------------------------------------------------------- settings

struct SwitchCase {
  const char* title;
  std::size_t index;
  std::function<void()> storeOff;            // the stored switch says the feature is off
  std::function<bool()> storedOn;            // the stored switch, read back
  std::function<bool()> sourcesPlayAudibly;  // the sound sources play audibly (true when there are none)
};

Engine::AudioSource* MusicSource() { return SoundManager::Instance().MusicSource.get(); }
Engine::AudioSource* GameSource() { return SoundManager::Instance().SFXGameAudioSource.get(); }
Engine::AudioSource* UiSource() { return SoundManager::Instance().SFXUIAudioSource.get(); }

const SwitchCase k_Switches[] = {
    {"Music", 0, [] { SoundManager::Instance().SetMusicMute(true); },
     [] { return !StorageManager::Instance().IsMusicMuted(); }, [] { return !MusicSource()->mute(); }},
    {"SFX", 1, [] { SoundManager::Instance().SetSFXMute(true); },
     [] { return !StorageManager::Instance().IsSFXMuted(); },
     [] { return !GameSource()->mute() && !UiSource()->mute(); }},
    {"Vibration", 2, [] { StorageManager::Instance().setIsVibrationOn(false); },
     [] { return StorageManager::Instance().IsVibrationOn(); }, [] { return true; }},
};

class SettingsSwitch : public GameScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(SettingsSwitch, ShowsItsStoredStateAndStoresTheNewOne) {
  const SwitchCase& c = k_Switches[GetParam()];
  SCOPED_TRACE(c.title);
  c.storeOff();
  Menus().OpenMenuScreen("Screen_Settings");
  Step();  // the screen's start step sets the switches up
  auto& settings = Screen<Screen_Settings>();
  ToggleButton& toggle = *settings.m_Toggles[c.index];
  EXPECT_EQ(toggle.transform()->Find("Title")->gameObject()->GetComponent<Engine::TextPro>()->text(), c.title);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(c.storedOn());
  EXPECT_EQ(settings.m_gameVersion->text(), "V " + Engine::Application::version());

  Tap(toggle.button());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(c.storedOn());
  EXPECT_TRUE(c.sourcesPlayAudibly());

  // Shown again later, the switch still agrees with the stored state.
  Tap(settings.m_CloseButton.get());
  EXPECT_FALSE(Shown(&settings));
  EXPECT_FALSE(Menus().IsScreenOpened("Screen_Settings"));
  Menus().OpenMenuScreen("Screen_Settings");
  Step();
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(c.storedOn());
}

// The switch is stored elsewhere while the screen is hidden (the welcome's
// vibration button, the sound manager's mute setters): reopened, the screen
// shows the stored value and writes nothing back.
TEST_P(SettingsSwitch, ReopenedAfterAChangeElsewhereShowsTheStoredStateAndStoresNothing) {
  const SwitchCase& c = k_Switches[GetParam()];
  SCOPED_TRACE(c.title);
  Menus().OpenMenuScreen("Screen_Settings");
  Step();
  auto& settings = Screen<Screen_Settings>();
  ToggleButton& toggle = *settings.m_Toggles[c.index];
  ASSERT_TRUE(toggle.isOn());
  settings.Close();
  Step();
  ASSERT_FALSE(Shown(&settings));

  c.storeOff();
  Menus().OpenMenuScreen("Screen_Settings");
  Step();
  EXPECT_FALSE(c.storedOn());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.toggleImage()->state());
  const Engine::Transform* offMark = ExtensionMethods::FindDeepChild(toggle.transform(), "offPosition");
  ASSERT_NE(offMark, nullptr);
  EXPECT_EQ(toggle.toggleImage()->transform()->localPosition(), offMark->localPosition());

  // The switch still works from there.
  Tap(toggle.button());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(c.storedOn());
  EXPECT_TRUE(c.sourcesPlayAudibly());
}

INSTANTIATE_TEST_SUITE_P(GameScreens, SettingsSwitch, ::testing::Range(0, 3));

// ---------------------------------------------------------------- level completed

TEST_F(GameScreensTest, CompletedWithoutAVideoPaysThreeCoinsAndResetsHalfASecondAfterThem) {
  Network().available = false;
  const int coins = Storage().CoinsAmount();
  auto& screen = Complete();
  EXPECT_TRUE(Menus().IsScreenOpened("Screen_LevelCompleted"));
  EXPECT_FALSE(screen.m_ClaimRV->interactable());
  EXPECT_FALSE(Shown(screen.rewardSlider->slider.get()));
  EXPECT_EQ(screen.m_CoinGroup->m_CoinText->text(), "3");

  // "No Thanks Button" appears after 2 s of real time; the claim does nothing.
  EXPECT_FALSE(Shown(screen.m_NoThanks.get()));
  StepFor(1.9);
  EXPECT_FALSE(Shown(screen.m_NoThanks.get()));
  Tap(screen.m_ClaimRV.get());
  EXPECT_EQ(Network().showRequests, 0);
  StepFor(0.1);
  ASSERT_TRUE(Shown(screen.m_NoThanks.get()));

  Tap(screen.m_NoThanks.get());
  EXPECT_EQ(CoinsPaidUntilReset(coins), 3);
  EXPECT_NEAR(m_ResetTime - m_LastPayTime, Screen_LevelCompleted::k_ResetDelay, 2 * k_Frame);
  EXPECT_EQ(m_Resets, 1);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_FALSE(Shown(&screen));
  EXPECT_TRUE(Shown(&Screen<Screen_Welcome>()));
}

TEST_F(GameScreensTest, AClaimedVideoPaysThreeTimesTheMultiplierWhereTheSliderStopped) {
  const int coins = Storage().CoinsAmount();
  auto& screen = Complete();
  RewardSlider& slider = *screen.rewardSlider;
  ASSERT_TRUE(screen.m_ClaimRV->interactable());
  ASSERT_TRUE(Shown(slider.slider.get()));
  const float before = slider.slider->value();
  Step();
  EXPECT_NE(slider.slider->value(), before);  // it swings

  slider.rewardMultiplier = {2, 2, 3, 4, 5, 5};
  slider.slider->setValue(3.7f);
  screen.m_ClaimRV->Press();
  EXPECT_EQ(Network().showRequests, 1);
  EXPECT_EQ(Network().channel->PlacementId, "LevelCompleted_ClaimRV");
  StepFor(3);  // watching: the slider stays where it stopped
  EXPECT_FLOAT_EQ(slider.slider->value(), 3.7f);

  Network().Finish(true);
  EXPECT_EQ(screen.moneyToReceive(), 12);
  EXPECT_EQ(screen.m_CoinGroup->m_CoinText->text(), "12");
  EXPECT_EQ(CoinsPaidUntilReset(coins), 12);
  EXPECT_EQ(m_Resets, 1);
}

// Every way a claimed video can end without a reward, as far as the screen can
// tell: a failure callback, or no answer at all.
struct SilentEnd {
  const char* name;
  std::function<void(GameScreensTest&, FakeVideoNetwork&)> before;  // before the claim
  std::function<void(GameScreensTest&, FakeVideoNetwork&)> after;   // after it
  int requests;
};

class CompletedClaimEnds : public GameScreensTest, public ::testing::WithParamInterface<int> {};

const SilentEnd k_SilentEnds[] = {
    {"the video fails", nullptr,
     [](GameScreensTest& t, FakeVideoNetwork& n) {
       t.Advance(1);
       n.Fail();
     },
     1},
    {"the video fails at once", [](GameScreensTest&, FakeVideoNetwork& n) { n.answer = FakeVideoNetwork::Answer::FailAtOnce; },
     nullptr, 1},
    {"the video is closed without a reward",
     nullptr,
     [](GameScreensTest& t, FakeVideoNetwork& n) {
       t.Advance(5);  // long on screen: nothing is given up meanwhile
       EXPECT_FALSE(t.Screen<Screen_LevelCompleted>().m_ClaimRV->interactable());
       n.Finish(false);
     },
     1},
    {"the rewarded gate is closed",
     [](GameScreensTest&, FakeVideoNetwork&) {
       RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsRewardVideosEnabled.setValue(false);
     },
     nullptr, 0},
};

TEST_P(CompletedClaimEnds, TheClaimIsUsableAgainAndNoThanksStillPays) {
  const SilentEnd& end = k_SilentEnds[GetParam()];
  SCOPED_TRACE(end.name);
  const int coins = Storage().CoinsAmount();
  auto& screen = Complete();
  StepFor(2.1);  // "No Thanks Button" is shown
  if (end.before) end.before(*this, Network());
  RewardSlider& slider = *screen.rewardSlider;
  screen.m_ClaimRV->Press();
  const float stoppedAt = slider.slider->value();
  EXPECT_FALSE(slider.sliderState);
  if (end.after) end.after(*this, Network());
  EXPECT_EQ(Network().showRequests, end.requests);

  EXPECT_TRUE(StepUntil([&] { return screen.m_ClaimRV->interactable(); }, 2)) << "the claim stays locked";
  EXPECT_FALSE(screen.isWaitingForVideo());
  EXPECT_FLOAT_EQ(slider.slider->value(), stoppedAt);

  Tap(screen.m_NoThanks.get());
  EXPECT_EQ(CoinsPaidUntilReset(coins), 3);
}

INSTANTIATE_TEST_SUITE_P(GameScreens, CompletedClaimEnds, ::testing::Range(0, 4));

TEST_F(GameScreensTest, NoThanksWorksWhileTheVideoIsOutAndItsLateRewardIsDropped) {
  const int coins = Storage().CoinsAmount();
  auto& screen = Complete();
  StepFor(2.1);
  Tap(screen.m_ClaimRV.get());
  Tap(screen.m_ClaimRV.get());  // a second press while the request is out asks nothing more
  screen.m_ClaimRV->Press();
  EXPECT_EQ(Network().showRequests, 1);
  ASSERT_TRUE(screen.isWaitingForVideo());

  Network().Finish(false);
  Tap(screen.m_NoThanks.get());
  Network().channel->OnClosed(true);  // a reward arriving after all
  EXPECT_EQ(CoinsPaidUntilReset(coins), 3);
  StepFor(1);
  EXPECT_EQ(m_Resets, 1);
  EXPECT_EQ(Storage().CoinsAmount() - coins, 3);
}

TEST_F(GameScreensTest, AVideoThatRewardsAtOnceStillPaysItsMultiplier) {
  Network().answer = FakeVideoNetwork::Answer::RewardAtOnce;
  const int coins = Storage().CoinsAmount();
  auto& screen = Complete();
  screen.rewardSlider->slider->setValue(0.5f);
  screen.m_ClaimRV->Press();
  const int paid = 3 * screen.rewardSlider->rewardMultiplier[0];
  EXPECT_EQ(screen.moneyToReceive(), paid);
  EXPECT_EQ(CoinsPaidUntilReset(coins), paid);
}

// ---------------------------------------------------------------- reward slider

struct MultiplierCase {
  std::vector<int> table;
  float value;
  int expected;
};

TEST_F(GameScreensTest, TheMultiplierIsTheTableEntryAtTheIntegerPartOfTheValueKeptInsideTheTable) {
  auto& slider = *Screen<Screen_LevelCompleted>().rewardSlider;
  const MultiplierCase cases[] = {
      {{2, 2, 3, 4, 5, 5}, 3.7f, 4}, {{2, 2, 3, 4, 5, 5}, 0.99f, 2}, {{2, 2, 3, 4, 5, 5}, 5.0f, 5},
      {{2, 2, 3, 4, 6}, 5.0f, 6},  // one entry short: the peak takes the last entry
      {{2, 2, 3, 4, 6}, 4.2f, 6},    {{7}, 3.0f, 7},                 {{}, 3.0f, 1},
  };
  for (const MultiplierCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << ", table of " << c.table.size());
    slider.rewardMultiplier = c.table;
    slider.slider->setValue(c.value);
    EXPECT_EQ(slider.RewardValue(), c.expected);
  }
}

TEST_F(GameScreensTest, TheSliderLabelsItsMultipliersAndSwingsWithGameTime) {
  auto& screen = Complete();
  RewardSlider& slider = *screen.rewardSlider;
  ASSERT_EQ(slider.txtRewardMultiplier.size(), slider.rewardMultiplier.size());
  // Appended, not `"X" + ...`: GCC 12 at -O3 reports a false -Wrestrict for that prepend.
  for (std::size_t i = 0; i < slider.txtRewardMultiplier.size(); ++i)
    EXPECT_EQ(slider.txtRewardMultiplier[i]->text(),
              std::string("X").append(std::to_string(slider.rewardMultiplier[i])));
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    EXPECT_NEAR(slider.slider->value(), std::fabs(std::sin(2.0f * Engine::Time::time())) * 5.0f, 1e-4);
  }
}

// ---------------------------------------------------------------- revive

TEST_F(GameScreensTest, TheReviveCountdownLeftAloneFailsTheLevelForGood) {
  Network().available = false;
  auto& screen = FailWithContinueLeft();
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);
  EXPECT_TRUE(Menus().IsScreenOpened("Screen_LevelFailedwithRevive"));
  EXPECT_FALSE(screen.m_Revive->interactable());
  EXPECT_NEAR(screen.m_RVCircle->fillAmount(), 1.0f, 0.01f);

  StepFor(5);
  EXPECT_NEAR(screen.m_RVCircle->fillAmount(), 0.5f, 0.01f);
  StepFor(4.9);
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);
  StepFor(0.2);
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_FALSE(Shown(&screen));
  EXPECT_TRUE(Shown(&Screen<Screen_LevelFailed>()));
  EXPECT_EQ(Menus().OpenedScreens, std::vector<std::string>{"Screen_LevelFailed"});
}

TEST_F(GameScreensTest, NoThanksOnTheReviveScreenGivesUpAtOnce) {
  auto& screen = FailWithContinueLeft();
  StepFor(2.1);
  Tap(screen.m_NoThanks.get());
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_FALSE(Shown(&screen));
  EXPECT_FALSE(screen.circleTween().IsActive());
  EXPECT_TRUE(Shown(&Screen<Screen_LevelFailed>()));
}

TEST_F(GameScreensTest, AReviveVideoThatSucceedsContinuesTheLevel) {
  auto& screen = FailWithContinueLeft();
  StepFor(3);
  Tap(screen.m_Revive.get());
  Tap(screen.m_Revive.get());  // presses while the request is out ask nothing more
  screen.m_Revive->Press();
  EXPECT_EQ(Network().showRequests, 1);
  EXPECT_EQ(Network().channel->PlacementId, "LevelFailedRevive_ReviveRV");
  Network().Finish(true);
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  EXPECT_EQ(Loop().CurrContinueAmount, 1);
  EXPECT_FALSE(Shown(&screen));
  EXPECT_FALSE(screen.circleTween().IsActive());
  StepFor(12);
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  EXPECT_FALSE(Shown(&Screen<Screen_LevelFailed>()));
}

// How long the countdown stands still after the revive press, for each way
// the video can end without a reward.
struct ReviveEnd {
  const char* name;
  std::function<void(FakeVideoNetwork&)> before;
  double onScreen;  // seconds the ad covers the screen before it ends unrewarded
  bool fails;       // it ends with the failure callback (else in silence)
  double paused;    // seconds the countdown stands still in all
};

const ReviveEnd k_ReviveEnds[] = {
    {"the video fails after 2 s", nullptr, 2, true, 2},
    {"the video fails at once", [](FakeVideoNetwork& n) { n.answer = FakeVideoNetwork::Answer::FailAtOnce; }, 0, true,
     0},
    {"the video is closed unrewarded after 2 s", nullptr, 2, false, 2 + RewardedVideoRequest::k_ReturnGraceSeconds},
    {"the rewarded gate is closed",
     [](FakeVideoNetwork&) {
       RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsRewardVideosEnabled.setValue(false);
     },
     0, false, RewardedVideoRequest::k_ReturnGraceSeconds},
};

class ReviveEnds : public GameScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReviveEnds, TheCountdownStandsStillOnlyWhileTheVideoIsOutThenRunsToTheEnd) {
  const ReviveEnd& c = k_ReviveEnds[GetParam()];
  SCOPED_TRACE(c.name);
  if (c.before) c.before(Network());
  auto& screen = FailWithContinueLeft();
  const double opened = Now() - k_Frame;
  StepFor(3);
  const float fillAtPress = screen.m_RVCircle->fillAmount();
  Tap(screen.m_Revive.get());
  if (c.onScreen > 0) {
    StepFor(c.onScreen);
    EXPECT_NEAR(screen.m_RVCircle->fillAmount(), fillAtPress, 0.01f);  // stood still meanwhile
    if (c.fails) Network().Fail();
    else Network().Finish(false);
  }
  ASSERT_TRUE(StepUntil([&] { return Loop().GameState != eGameState::GamePreOver; }, 20));
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_NEAR(Now() - opened, MenuScreenBase::MenuSettings().TimeToAllowRevive + c.paused, 0.1);
  EXPECT_TRUE(Shown(&Screen<Screen_LevelFailed>()));
}

INSTANTIATE_TEST_SUITE_P(GameScreens, ReviveEnds, ::testing::Range(0, 4));

TEST_F(GameScreensTest, AReviveVideoThatRewardsAtOnceRevives) {
  Network().answer = FakeVideoNetwork::Answer::RewardAtOnce;
  auto& screen = FailWithContinueLeft();
  screen.m_Revive->Press();
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  EXPECT_FALSE(Shown(&screen));
  StepFor(12);
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
}

// ---------------------------------------------------------------- level failed

TEST_F(GameScreensTest, TheFailedScreensTapRestartsTheGame) {
  Loop().StartGame();
  Loop().GameOver(true);
  Step();
  auto& screen = Screen<Screen_LevelFailed>();
  ASSERT_TRUE(Shown(&screen));
  Tap(screen.m_TapToRestart->transform()->Find("Label"));
  EXPECT_EQ(m_Resets, 1);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_FALSE(Shown(&screen));
  EXPECT_TRUE(Shown(&Screen<Screen_Welcome>()));
  EXPECT_TRUE(Menus().OpenedScreens.empty());
}

}  // namespace
