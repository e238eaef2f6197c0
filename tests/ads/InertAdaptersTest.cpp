// The inert IronSource and MAX adapters: they never claim an ad (in the editor
// either), a rewarded-video load is a plain "not available", and their
// simulated outcomes arrive on the main-thread queue in order, the rewarded
// Closed after the queue's real-time delay.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "src/ads/AdAudio.h"
#include "src/ads/IronSourceMediation.h"
#include "src/ads/MAXMediation.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Time.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

// An adapter object with its three format components as children.
template <class Mediation, class Banner, class Interstitial, class Rewarded>
struct InertTree {
  Mediation* mediation = nullptr;
  Banner* banner = nullptr;
  Interstitial* interstitial = nullptr;
  Rewarded* rewarded = nullptr;

  // Builds the root with its queue and the three children, then lets Validate look the children
  // up, so Validate has to come last. With withDispatcher false the simulations have no queue to
  // post to.
  static InertTree Build(bool withDispatcher = true) {
    InertTree t;
    Engine::GameObject* root = Engine::GameObject::Create("Inert");
    if (withDispatcher) root->AddComponent<MainThreadDispatcher>();
    t.mediation = root->AddComponent<Mediation>();
    t.banner = Engine::GameObject::Create("Banner", root->transform())->template AddComponent<Banner>();
    t.interstitial = Engine::GameObject::Create("Interstitial", root->transform())->template AddComponent<Interstitial>();
    Engine::GameObject* rewardedObject = Engine::GameObject::Create("Rewarded", root->transform());
    t.rewarded = rewardedObject->template AddComponent<Rewarded>();
    rewardedObject->SetActive(false);  // found by SetRefs all the same
    t.mediation->Validate();
    return t;
  }
};

using IronSourceTree = InertTree<IronSourceMediation, IronSourceBanner, IronSourceInterstitial, IronSourceRewardVideo>;
using MAXTree = InertTree<MAXMediation, MAXBanner, MAXInterstitial, MAXRewardVideo>;

class InertAdaptersTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Sound calls go into the same list as the ad events, so a test checks their order against
    // each other and not just that they happened.
    AdAudio::MuteHook = [this] { Record("mute"); };
    AdAudio::RestoreHook = [this] { Record("restore"); };
  }
  void TearDown() override {
    // The hooks are static and the recording ones capture this fixture, so they must be replaced
    // before it is destroyed, or a later test would call into a dead object.
    AdAudio::MuteHook = &Utils::MuteAllAudioSources;
    AdAudio::RestoreHook = &Utils::UnMuteAllAudioSources;
    AdsFixture::TearDown();
  }

  // "line @ milliseconds of real time since the simulation started".
  void Record(const std::string& line) {
    // Adding 0.5 before the cast rounds to the nearest millisecond: one frame of 1/60 s is 16.67
    // and reads @17, four frames are 66.67 and read @67.
    const double ms = (Engine::Time::realtimeSinceStartup() - m_Start) * 1000.0;
    lines.push_back(line + " @" + std::to_string(static_cast<int>(ms + 0.5)));
  }
  void StartClock() {
    // Called after the tree is built, so that time zero is the moment of the simulation and
    // anything recorded while building is dropped.
    m_Start = Engine::Time::realtimeSinceStartup();
    lines.clear();
  }
  // Records every event of the three global channels.
  void ListenToGlobals() {
    using BrevikSDKSlim::AdsManagerBase;
    // These two helpers make a handler that writes "event:placement", with the error text added
    // for failures. The name is kept as a bare pointer, which is fine for the string literals
    // passed below.
    const auto named = [this](const char* name) {
      return Engine::Delegate<const std::string&>([this, name](const std::string& p) { Record(std::string(name) + ":" + p); });
    };
    const auto failed = [this](const char* name) {
      return Engine::Delegate<const std::string&, const IAdNetworkError&>(
          [this, name](const std::string& p, const IAdNetworkError& e) { Record(std::string(name) + ":" + p + ":" + e.ToString()); });
    };
    m_Banner.ShownEvent += named("banner shown");
    m_Banner.FailedEvent += failed("banner failed");
    m_Interstitial.ShownEvent += named("interstitial shown");
    m_Interstitial.CloseEvent += named("interstitial closed");
    m_Interstitial.OpenEvent += named("interstitial opened");
    m_Interstitial.ShownFailEvent += failed("interstitial shown failed");
    m_Rewarded.SuccessEvent += named("rewarded success");
    m_Rewarded.OpenEvent += named("rewarded opened");
    m_Rewarded.FailEvent += failed("rewarded failed");
    m_Rewarded.CloseEvent += Engine::Delegate<const std::string&, bool>(
        [this](const std::string& p, bool ok) { Record(std::string("rewarded closed(") + (ok ? "true" : "false") + "):" + p); });
    m_Guards.emplace_back(AdsManagerBase::BannerEventsGlobal, m_Banner);
    m_Guards.emplace_back(AdsManagerBase::InterstitialEventsGlobal, m_Interstitial);
    m_Guards.emplace_back(AdsManagerBase::RewardVideoEventsGlobal, m_Rewarded);
  }

  std::vector<std::string> lines;

 private:
  // Appends a handler set to a global channel and takes it off again at the end.
  struct Guard {
    template <class Channel>
    Guard(Channel& global, const Channel& handlers) {
      // The channel is copied before the handlers are appended. Undo puts that copy back with
      // false, replacing the content instead of appending to it, so handlers present before the
      // test survive.
      Channel before = global;
      global.InjectCallBacks(handlers, true);
      undo = [&global, before] { global.InjectCallBacks(before, false); };
    }
    // The vector moves its guards when it grows. Declaring the move also removes the copy, so two
    // guards cannot both hold the same undo.
    Guard(Guard&&) = default;
    ~Guard() {
      // Calling an empty std::function throws, and a throw from a destructor ends the program, so
      // an empty undo is skipped.
      if (undo) undo();
    }
    std::function<void()> undo;
  };

  double m_Start = 0;
  BannerEvents m_Banner;
  InterstitialEvents m_Interstitial;
  RewardVideoEvents m_Rewarded;
  // Declared last and therefore destroyed first: the global channels are put back while the
  // handler sets and `lines`, which the handlers write to, still exist.
  std::vector<Guard> m_Guards;
};

TEST_F(InertAdaptersTest, NeitherAdapterClaimsAnAdInTheEditorOrOnADevice) {
  struct Row {
    const char* adapter;
    bool editor;
  };
  for (const Row row : {Row{"IronSource", false}, Row{"IronSource", true}, Row{"MAX", false}, Row{"MAX", true}}) {
    // Set before the tree is built, so that the adapter sees the row's platform from its creation
    // on.
    runtime().application().isEditor = row.editor;
    const std::string name = std::string(row.adapter) + (row.editor ? " in the editor" : " on a device");
    // The two mediation types are unrelated pointers to the conditional operator, so one branch is
    // cast to their common base.
    InertMediationNetwork* adapter = std::string(row.adapter) == "MAX"
                                         ? static_cast<InertMediationNetwork*>(MAXTree::Build().mediation)
                                         : IronSourceTree::Build().mediation;
    EXPECT_FALSE(adapter->IsInterstitialAvailable()) << name;
    EXPECT_FALSE(adapter->IsRewardVideoAvailable()) << name;
    EXPECT_FALSE(adapter->IsInit()) << name;
    ASSERT_NE(adapter->Interstitial(), nullptr) << name;
    ASSERT_NE(adapter->RewardVideo(), nullptr) << name << ": an inactive child is found too";

    // A scene that wires the adapter asks for rewarded loads: a plain answer, never an escaping error.
    EXPECT_EQ(adapter->lastRewardedVideoLoad(), InertLoadResult::NotRequested) << name;
    // The load must move the result from NotRequested to NotAvailable, which tells "asked and
    // refused" from "not asked yet".
    EXPECT_NO_THROW(adapter->LoadRewardedVideo()) << name;
    EXPECT_EQ(adapter->lastRewardedVideoLoad(), InertLoadResult::NotAvailable) << name;

    // Init never calls back, and nothing is ever raised on the two events.
    bool called = false;
    adapter->Init([&] { called = true; });
    adapter->OnInitializedCallback() += Engine::Delegate<>([&] { called = true; });
    // The tree has a queue, so a callback posted to it would arrive in this frame and set
    // `called`.
    Step();
    EXPECT_FALSE(called) << name;
  }
}

TEST_F(InertAdaptersTest, IronSourceSimulationsArriveInOrderThroughTheQueue) {
  struct Row {
    const char* name;
    std::function<void(IronSourceTree&)> simulate;
    std::vector<std::string> expected;
  };
  // The times show the path of each outcome. The banner failure is raised inside the call, at 0
  // ms. The others are posted and run in the first frame, at 17 ms. A rewarded Closed is due 50 ms
  // after that, at 66.67 ms, which is exactly the fourth frame, hence 67. Only the interstitial
  // row mutes, when it is shown. A rewarded failure restores the sound twice, once with the
  // failure and once with the Closed. The empty row means that an interstitial load failure raises
  // no global event.
  const std::vector<Row> rows = {
      {"banner load failure", [](IronSourceTree& t) { t.banner->SimulateFailedBannerLoad(); },
       {"banner failed:None:100 : Dummy Description @0"}},
      {"interstitial shown and closed", [](IronSourceTree& t) { t.interstitial->SimulateShownSuccessAndClose(); },
       {"interstitial shown:None @17", "mute @17", "interstitial closed:None @17", "restore @17"}},
      {"interstitial load failure", [](IronSourceTree& t) { t.interstitial->SimulateFailedInterstitialLoad(); }, {}},
      {"rewarded success", [](IronSourceTree& t) { t.rewarded->SimulateShownSuccessAndClose(); },
       {"rewarded success:None @17", "rewarded closed(true):None @67", "restore @67"}},
      {"rewarded failure", [](IronSourceTree& t) { t.rewarded->SimulateFailedRewardVideoLoad(); },
       {"rewarded failed:None:100 : Dummy Description @17", "restore @17", "rewarded closed(false):None @67",
        "restore @67"}},
  };
  // Called once, outside the loop: every call appends the handlers again, and each event would
  // then be recorded twice.
  ListenToGlobals();
  for (const Row& row : rows) {
    // The tree holds plain pointers, so leaving the scope destroys nothing and earlier rows'
    // objects stay in the scene. Ten frames are about 167 ms, past the last event at 67 ms, so no
    // row's outcome lands in the next row's list.
    IronSourceTree tree = IronSourceTree::Build();
    StartClock();
    row.simulate(tree);
    // Frames of 1/60 s: the queue's next pass is the first frame; the delayed
    // Closed runs in the first frame at least 0.05 s of real time later.
    for (int frame = 0; frame < 10; ++frame) Step(1.0 / 60.0);
    EXPECT_EQ(lines, row.expected) << row.name;
    EXPECT_FALSE(tree.rewarded->m_IsRVSuccess) << row.name << ": the reward flag is cleared by the close";
  }
}

TEST_F(InertAdaptersTest, MAXSimulationsRaiseNothingAndOnlyPrepareAChannel) {
  ListenToGlobals();
  MAXTree tree = MAXTree::Build();
  StartClock();
  // This has to be the first rewarded call: the failure simulated further down does create the
  // channel, and the null check would no longer say anything about the success.
  tree.rewarded->SimulateShownSuccessAndClose();
  EXPECT_EQ(tree.rewarded->m_RewardVideoEventsDummy, nullptr) << "a simulated success does not even make a channel";
  tree.banner->SimulateFailedBannerLoad();
  tree.interstitial->SimulateShownSuccessAndClose();
  tree.interstitial->SimulateFailedInterstitialLoad();
  tree.rewarded->SimulateFailedRewardVideoLoad();
  for (int frame = 0; frame < 10; ++frame) Step();
  // Listening to the globals covers the sound hooks as well, so this also means no mute and no
  // restore.
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(tree.banner->m_BannerEventsDummy, nullptr);
  EXPECT_NE(tree.interstitial->m_InterstitialEventsDummy, nullptr);
  EXPECT_NE(tree.rewarded->m_RewardVideoEventsDummy, nullptr);
}

TEST_F(InertAdaptersTest, ASimulationWithoutAQueueFailsClearlyAndChangesNothing) {
  IronSourceTree tree = IronSourceTree::Build(/*withDispatcher=*/false);
  // EXPECT_THROW checks just the type, so the message is compared through an explicit catch.
  try {
    tree.rewarded->SimulateShownSuccessAndClose();
    FAIL() << "expected the queue's error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), MainThreadDispatcher::k_MissingMessage);
  }
  EXPECT_THROW(tree.interstitial->SimulateShownSuccessAndClose(), std::runtime_error);
  // The error must come before any state changes: no channel made and no reward flag set, so a
  // failed call leaves nothing half done for a later Closed to act on.
  EXPECT_EQ(tree.rewarded->m_RewardVideoEventsDummy, nullptr);
  EXPECT_EQ(tree.interstitial->m_InterstitialEventsDummy, nullptr);
  EXPECT_FALSE(tree.rewarded->m_IsRVSuccess);
}

TEST_F(InertAdaptersTest, AnOutcomeOfADestroyedComponentPaysNoRewardButRestoresTheSound) {
  ListenToGlobals();
  IronSourceTree tree = IronSourceTree::Build();
  StartClock();
  tree.rewarded->SimulateShownSuccessAndClose();
  Step();  // the reward is noted
  // The queue sits on the root and outlives this child, so the Closed already waiting in it still
  // runs. It finds its component gone and reports false, although the success was raised at 17 ms;
  // with the component alive it would report true. The sound is restored either way, or the game
  // would stay silent.
  runtime().Destroy(tree.rewarded->gameObject());
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"rewarded success:None @17", "rewarded closed(false):None @67",
                                             "restore @67"}));
}

TEST_F(InertAdaptersTest, ASceneThatWiresAnInertAdapterAsksForRewardedVideosWithoutFailing) {
  remote();
  storage();
  // References are written as paths from the root's name: "Ads/Network" is the child that carries
  // the adapter, and "Ads/Network/Rewarded" is the adapter's own rewarded component.
  const Engine::Json data = Engine::Json::parse(R"({
    "name": "Ads",
    "components": [{"type": "BrevikSDKSlim.MainThreadDispatcher"},
                   {"type": "BrevikSDKSlim.AdsManager", "IMediationNetwork": "Ads/Network"}],
    "children": [{
      "name": "Network",
      "components": [{"type": "BrevikSDKSlim.IronSourceMediation", "IronSourceRewardVideo": "Ads/Network/Rewarded"}],
      "children": [{"name": "Rewarded", "components": [{"type": "BrevikSDKSlim.IronSourceRewardVideo"}]}]
    }]
  })");
  Engine::GameObject* root = Engine::InstantiateTemplate(data);
  ASSERT_NE(root, nullptr);
  auto* manager = root->GetComponent<AdsManager>();
  // The cast gives null for any other network type, so the next check proves that the path in the
  // data decided which adapter is used.
  auto* adapter = dynamic_cast<IronSourceMediation*>(manager->network());
  ASSERT_NE(adapter, nullptr) << "the wired adapter, not a search for the live one";
  ASSERT_NE(adapter->RewardVideo(), nullptr);
  // Set by hand, since an inert adapter's Init does not run its callback. With the two switches
  // below also on, the refusal comes from the adapter having no video and not from ads being off.
  manager->IsInit = true;
  remote().IsAdsEnabled.setValue(true);
  remote().IsRewardVideosEnabled.setValue(true);

  EXPECT_NO_THROW(manager->LoadRewardedVideo());
  EXPECT_EQ(adapter->lastRewardedVideoLoad(), InertLoadResult::NotAvailable);
  EXPECT_FALSE(manager->IsRewardVideoLoaded());
  bool called = false;
  // Both callbacks set the same flag, so neither a success nor a failure may be reported.
  manager->ShowRewardVideo([&] { called = true; }, [&] { called = true; }, "Revive");
  for (int frame = 0; frame < 5; ++frame) Step();
  EXPECT_FALSE(called) << "no video, so no callback, as every refused request";
}

}  // namespace
