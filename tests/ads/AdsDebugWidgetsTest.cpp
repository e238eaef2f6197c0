// The ad test panel and the dummy ad screens: the hidden tap series that opens
// the panel (on real time, behind the remote switch on a device), the panel's
// buttons on the adapter, and the dummy screens' life: they open on the global
// channels' open events, finish the simulated ads through the adapter, and
// write the dummy-ads switch back once when destroyed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "src/ads/AdsDebugButtons.h"
#include "src/ads/AdsScreensDummy.h"
#include "src/ads/IronSourceMediation.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Time.h"
#include "src/foundation/GameConfig.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

// Keeps the design events the panel reports.
class RecordingAnalytics : public AnalyticsManager {
 public:
  // One string holds a whole event as "category/action/label/value/number of parameters", so a
  // single comparison checks all of it. An absent action or label becomes "-", which keeps it
  // apart from the literal text "None" that the panel sends as its label.
  std::vector<std::string> events;
  void LogEvent(const std::string& category, const std::optional<std::string>& action,
                const std::optional<std::string>& label, std::int64_t value, const std::vector<kv>& params) override {
    events.push_back(category + "/" + action.value_or("-") + "/" + label.value_or("-") + "/" + std::to_string(value) +
                     "/" + std::to_string(params.size()));
  }
};

class AdsDebugWidgetsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The results of both calls are dropped; they are made so that the two managers are reached
    // through their accessors before a test body sets a switch.
    remote();
    storage();
    analytics = Engine::GameObject::Create("Analytics")->AddComponent<RecordingAnalytics>();
    config = &GameConfig::Require();
    // The tests write this field straight into the config, so the value found here is kept and
    // TearDown puts it back for whatever runs next.
    m_SavedSwitch = config->AdsMediation.m_UseDummyAdsOnDevice;
  }
  void TearDown() override {
    config->AdsMediation.m_UseDummyAdsOnDevice = m_SavedSwitch;
    AdsFixture::TearDown();
  }

  // Steps the clock to `seconds` of real time since start (taps happen between frames).
  void At(double seconds) {
    // The clock only moves forward: a time already reached leaves it where it is. With the clock
    // at 1.0, At(1.5) makes a single step of 0.5 s.
    const double now = Engine::Time::realtimeSinceStartup();
    if (seconds > now) Step(seconds - now);
  }

  // An adapter for the manager: the IronSource one, whose simulations run
  // through the queue and reach the global channels.
  IronSourceMediation* WireIronSource() {
    Engine::GameObject* root = Engine::GameObject::Create("Ads");
    root->AddComponent<MainThreadDispatcher>();
    auto* adapter = root->AddComponent<IronSourceMediation>();
    Engine::GameObject::Create("Interstitial", root->transform())->AddComponent<IronSourceInterstitial>();
    Engine::GameObject::Create("Rewarded", root->transform())->AddComponent<IronSourceRewardVideo>();
    Engine::GameObject::Create("Banner", root->transform())->AddComponent<IronSourceBanner>();
    // Nothing here hands the three format components to the adapter one by one, so this call has
    // to come after all of them hang under the root.
    adapter->SetRefs();
    auto* manager = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    manager->m_MediationNetwork = adapter;
    return adapter;
  }

  RecordingAnalytics* analytics = nullptr;
  GameConfig* config = nullptr;

 private:
  bool m_SavedSwitch = false;
};

TEST_F(AdsDebugWidgetsTest, TheTapSeriesOpensThePanelOnTheTapItNames) {
  struct Row {
    const char* name;
    bool editor;
    bool remoteSwitch;
    // Counted from the start of the row, not of the test: the clock is not set back between rows.
    std::vector<double> taps;  // real time of each tap, seconds
    int opensOnTap;            // 1-based; 0: never opens
  };
  // The limit is on the gap between two taps, not on the length of the series: six taps 1.95 s
  // apart span 9.75 s and still open the panel. In the third row the 3 s gap makes the tap at 6.0
  // the first of a new series, so the panel opens on tap 5 + 6 = 11. In the fifth row the gap from
  // 3.0 to 5.25 is 2.25 s, so the last two taps count as 1 and 2 and nothing opens.
  const std::vector<Row> rows = {
      {"six quick taps", false, true, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 6},
      {"five quick taps are not enough", false, true, {1.0, 1.5, 2.0, 2.5, 3.0}, 0},
      {"five, a 3 s pause, then six", false, true,
       {1.0, 1.5, 2.0, 2.5, 3.0, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5}, 11},
      {"pauses just under 2 s still count", false, true, {1.0, 2.95, 4.9, 6.85, 8.8, 10.75}, 6},
      {"a pause just over 2 s starts again", false, true, {1.0, 1.5, 2.0, 2.5, 3.0, 5.25, 5.5}, 0},
      {"remote switch off on a device", false, false, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 0},
      {"remote switch off in the editor", true, false, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 6},
  };
  for (const Row& row : rows) {
    runtime().application().isEditor = row.editor;
    remote().IsTestSuiteEnabled.setValue(row.remoteSwitch);
    analytics->events.clear();
    // Each row gets a new panel with a fresh counter but shares the running clock, so the row's
    // tap times are added to the time at which it starts.
    const double base = Engine::Time::realtimeSinceStartup();
    Engine::GameObject* panelObject = Engine::GameObject::Create("AdsDebugButtons");
    auto* panel = panelObject->AddComponent<AdsDebugButtons>();
    if (row.editor) panel->Close();  // the editor keeps it active at creation
    EXPECT_FALSE(panelObject->activeSelf()) << row.name;

    int openedOn = 0;
    for (std::size_t i = 0; i < row.taps.size(); ++i) {
      At(base + row.taps[i]);
      panel->TryOpenTestSuiteClicked();
      // Only the first tap that finds the panel active is kept, turned from a 0-based index into
      // the 1-based number the table uses.
      if (openedOn == 0 && panelObject->activeSelf()) openedOn = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(openedOn, row.opensOnTap) << row.name;
    if (row.opensOnTap != 0) {
      // In each opening row the opening tap is also the last one. The counter still reads 6 there,
      // even after the restarted series of eleven taps, so opening does not set it back to zero.
      EXPECT_EQ(panel->ClickCounter, 6) << row.name;
      // The whole list is compared, so a second report for the same opening would fail as well as
      // a missing one.
      EXPECT_EQ(analytics->events, (std::vector<std::string>{"TestSuite/ShowingAdsDebugButtons/None/0/0"})) << row.name;
    } else {
      EXPECT_TRUE(analytics->events.empty()) << row.name;
    }
    // With the switch off on a device a tap is turned away before its time is stored, so the field
    // still holds -1 after six taps.
    if (!row.remoteSwitch && !row.editor) {
      EXPECT_EQ(panel->m_TimeFromLastClick, -1) << row.name << ": taps ignored";
    }
  }
}

TEST_F(AdsDebugWidgetsTest, AfterOpeningSixMoreQuickTapsAreNeeded) {
  remote().IsTestSuiteEnabled.setValue(true);
  Engine::GameObject* panelObject = Engine::GameObject::Create("AdsDebugButtons");
  auto* panel = panelObject->AddComponent<AdsDebugButtons>();
  // The taps run on one 0.5 s rhythm through the whole test: 1.0 to 3.5 open the panel, 4.0 to 6.0
  // follow the Close, and the last comes at 6.5. No gap reaches 2 s, so the series is never
  // restarted by a pause.
  double t = 1.0;
  for (int i = 0; i < 6; ++i, t += 0.5) {
    At(t);
    panel->TryOpenTestSuiteClicked();
  }
  ASSERT_TRUE(panelObject->activeSelf());
  panel->Close();
  for (int i = 0; i < 5; ++i, t += 0.5) {
    At(t);
    panel->TryOpenTestSuiteClicked();
  }
  EXPECT_FALSE(panelObject->activeSelf()) << "the series goes on from 6, so five taps leave one to go";
  // This is tap 12 in all. The openings fall on taps 6 and 12 because closing the panel leaves the
  // counter alone.
  At(t);
  panel->TryOpenTestSuiteClicked();
  EXPECT_TRUE(panelObject->activeSelf());
}

TEST_F(AdsDebugWidgetsTest, TheLabelShowsTheSwitchThroughItsAuthoredFormat) {
  runtime().application().isEditor = true;
  config->AdsMediation.m_UseDummyAdsOnDevice = false;
  Engine::GameObject* panelObject = Engine::GameObject::Create("AdsDebugButtons");
  // The object is switched off before the component is added, so the label can be assigned before
  // the panel first becomes active and reads it.
  panelObject->SetActive(false);
  auto* label = Engine::GameObject::Create("Label", panelObject->transform())->AddComponent<Engine::Text>();
  label->setText("Dummy ads: {0}");
  auto* panel = panelObject->AddComponent<AdsDebugButtons>();
  panel->ForceDummyAds = label;
  panelObject->SetActive(true);
  // The panel takes the label's text as its format on activation and only then overwrites the
  // label. Once "Dummy ads: False" is shown the placeholder is gone from the label, so later
  // updates depend on this copy.
  EXPECT_EQ(panel->m_ForceDummyAdsFormat, "Dummy ads: {0}");
  EXPECT_EQ(label->text(), "Dummy ads: False");

  int raised = 0;
  // The delegate has a name so that the same one can be taken off again. The event is static and
  // the lambda refers to a local counter, so the handler must not outlive this test.
  const Engine::Delegate<bool> count([&](bool) { ++raised; });
  AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent += count;
  panel->ToggleForceDummyAdsLabel();
  AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent -= count;
  EXPECT_TRUE(config->AdsMediation.m_UseDummyAdsOnDevice);
  EXPECT_EQ(label->text(), "Dummy ads: True");
  EXPECT_EQ(raised, 1);
}

TEST_F(AdsDebugWidgetsTest, TheFailureButtonsRunTheAdaptersSimulations) {
  WireIronSource();
  // Declared before the listeners, since their handlers point into the log; locals are destroyed
  // in reverse order, so the handlers go first.
  ChannelLog log;
  GlobalListener banner(AdsManagerBase::BannerEventsGlobal, log);
  GlobalListener rewarded(AdsManagerBase::RewardVideoEventsGlobal, log);
  auto* panel = Engine::GameObject::Create("AdsDebugButtons")->AddComponent<AdsDebugButtons>();
  panel->TestFailBanner();
  panel->TestFailInterstitial();
  panel->TestFailShowRewardVideo();
  for (int i = 0; i < 6; ++i) Step();
  // The first line comes from the banner, the other two from the rewarded ad, which reports its
  // failure and then closes without a reward. The interstitial's failure leaves no line because no
  // listener sits on its channel.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"failed:None:100 : Dummy Description",
                                                 "failed:None:100 : Dummy Description", "closed(false):None"}));
}

TEST_F(AdsDebugWidgetsTest, DummyScreensOpenOnTheGlobalChannelsAndFinishTheAdThroughTheAdapter) {
  // Both settings are needed for the dummy screens to register, as a build that is not a debug
  // build reads the switch as off.
  runtime().application().isDebugBuild = true;
  config->AdsMediation.m_UseDummyAdsOnDevice = true;
  WireIronSource();
  Engine::GameObject* holder = Engine::GameObject::Create("DummyScreens");
  // The holder stays inactive until the screens and the button are assigned; activating it is what
  // lets the component register with its fields filled.
  holder->SetActive(false);
  auto* screens = holder->AddComponent<AdsScreensDummy>();
  screens->InterstitialScreen = Engine::GameObject::Create("InterstitialScreen", holder->transform());
  screens->RewardVideoScreen = Engine::GameObject::Create("RewardVideoScreen", holder->transform());
  screens->InterstitialScreen->SetActive(false);
  screens->RewardVideoScreen->SetActive(false);
  screens->RewardVideoScreenCloseButton =
      Engine::GameObject::Create("Close", holder->transform())->AddComponent<Engine::Button>();
  holder->SetActive(true);
  ASSERT_TRUE(screens->isRegistered());

  ChannelLog log;
  GlobalListener rewarded(AdsManagerBase::RewardVideoEventsGlobal, log);
  // The open events are raised by hand on the global channels, with no ad requested. Only the
  // rewarded channel is logged, so this one leaves no line.
  AdsManagerBase::InterstitialEventsGlobal.OnOpened();
  EXPECT_TRUE(screens->InterstitialScreen->activeSelf());
  AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
  EXPECT_TRUE(screens->RewardVideoScreen->activeSelf());

  screens->RewardVideoScreenCloseButton->Press();
  for (int i = 0; i < 6; ++i) Step();
  // "opened" comes from the event raised above, before the press. The close button adds the other
  // two, success before the close that carries true.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"opened:None", "success:None", "closed(true):None"}));

  // Dummy ads switched off: the screens stop listening.
  config->AdsMediation.SetForceUseDummyAdsOnDevice(false);
  EXPECT_FALSE(screens->isRegistered());
  // Hidden by hand first, so that the last check can tell a screen that stayed closed from one
  // left over from the earlier opening.
  screens->RewardVideoScreen->SetActive(false);
  AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
  EXPECT_FALSE(screens->RewardVideoScreen->activeSelf());
}

TEST_F(AdsDebugWidgetsTest, DestroyingTheDummyScreensRestoresTheSwitchOnceAndLeavesNoHandler) {
  struct Row {
    const char* name;
    bool debugBuild;
    bool switchAtCreation;
    bool restored;  // the value written back
  };
  // In the first row the switch is on at creation, the tester turns it off, and destruction writes
  // true back. In the last row the field holds true but a release build reads false, and it is the
  // value read that is restored.
  const std::vector<Row> rows = {
      {"debug build, dummy ads on", true, true, true},
      {"debug build, dummy ads off", true, false, false},
      {"release build reads the switch as off", false, true, false},
  };
  for (const Row& row : rows) {
    runtime().application().isDebugBuild = row.debugBuild;
    config->AdsMediation.m_UseDummyAdsOnDevice = row.switchAtCreation;
    // Taken before the screens exist, so the later comparison covers whatever they add and does
    // not depend on handlers already there.
    const std::size_t openHandlers = AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Count();
    Engine::GameObject* holder = Engine::GameObject::Create("DummyScreens");
    holder->AddComponent<AdsScreensDummy>();
    // A tester flips the switch meanwhile.
    config->AdsMediation.ToggleForceUseDummyAdsOnDevice();

    std::vector<bool> raised;
    const Engine::Delegate<bool> listen([&](bool value) { raised.push_back(value); });
    // Subscribed after the tester's toggle, so the list holds only what the destruction raises.
    // Comparing it with a list of one value checks both the value and that it came once.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent += listen;
    runtime().Destroy(holder);
    // One frame passes before the checks, so a destruction completed within the frame counts too.
    Step();
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent -= listen;

    EXPECT_EQ(raised, (std::vector<bool>{row.restored})) << row.name;
    EXPECT_EQ(config->AdsMediation.m_UseDummyAdsOnDevice, row.restored) << row.name;
    EXPECT_EQ(AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Count(), openHandlers) << row.name;
    // An open event after the destruction reaches nothing that is gone.
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
  }
}

TEST_F(AdsDebugWidgetsTest, AnInterstitialClosedThroughTheDummyScreenCountsAsWatched) {
  runtime().application().isDebugBuild = true;
  config->AdsMediation.m_UseDummyAdsOnDevice = true;
  remote().InterstitialCoolDown.setValue(45);
  AdapterTree tree = AdapterTree::Build();
  auto* manager = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  manager->m_MediationNetwork = tree.mediation;
  // The manager gets a frame of its own before the screens are built, because the count and the
  // cool-down checked below depend on its hooks on the global channels.
  Step();
  Engine::GameObject* holder = Engine::GameObject::Create("DummyScreens");
  holder->SetActive(false);
  auto* screens = holder->AddComponent<AdsScreensDummy>();
  screens->InterstitialScreenCloseButton =
      Engine::GameObject::Create("Close", holder->transform())->AddComponent<Engine::Button>();
  holder->SetActive(true);

  // The check is on the difference, so a total already in storage does not matter.
  const int watched = storage().TotalInterstitialsWatched();
  screens->InterstitialScreenCloseButton->Press();
  // Closing runs through the adapter and its queue, so the result arrives in a later frame, not
  // during the press.
  Pump(2);
  EXPECT_EQ(storage().TotalInterstitialsWatched(), watched + 1);
  EXPECT_EQ(storage().InterstitialCoolDownCounter, 45) << "the cool-down starts again";
}

}  // namespace
