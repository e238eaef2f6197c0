// The rewarded-video button: usable only while a video is loaded (checked once
// a second, and no longer once one is found), one show per press, a cool-down
// that empties and ends, and each button keeping its own state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/StorageManager.h"
#include "src/shell/VideoReward.h"

namespace {

using namespace BrevikSDKSlim;

// An adapter that has a rewarded video when told and pays it at once.
class RewardNetwork : public MediationNetwork {
 public:
  // Stands for the one video of the whole network. Tests set it by hand, a show clears it, and
  // every button made by the fixture sees the same flag.
  bool available = false;
  int shows = 0;

  bool IsInit() const override { return true; }
  void setIsInit(bool) override {}
  void Init(InitializedCallback) override {}
  void Validate() override {}
  void SetRefs() override {}
  bool IsInterstitialAvailable() override { return false; }
  bool IsRewardVideoAvailable() override { return available; }
  void ShowBanner(std::shared_ptr<BannerEvents>) override {}
  void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
  // Calls OnClosed before returning, so a test can assert the outcome straight after OnButtonPress
  // without stepping a frame. The flag is cleared first, so an availability check made from inside
  // the callback already finds no video.
  void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> channel, bool) override {
    ++shows;
    available = false;  // the video is used
    channel->OnClosed(pays);
  }
  void HideBanner() override {}
  void DestroyBanner() override {}
  void LoadInterstitial() override {}
  void LoadRewardedVideo() override {}
  void ShowMediationDebugger() override {}
  void OnAppPause(bool) override {}
  Engine::Event<>& OnInterstitialAdReadyEvent() override { return m_Event; }
  Engine::Event<>& OnInitializedCallback() override { return m_Event; }
  IBanner* Banner() override { return nullptr; }
  IInterstitial* Interstitial() override { return nullptr; }
  IRewardVideo* RewardVideo() override { return nullptr; }

  // Passed to OnClosed as the result: true is a video watched to its reward, false one closed
  // without it.
  bool pays = true;

 private:
  // Both event getters return a reference to this member, so it has to live as long as the
  // adapter.
  Engine::Event<> m_Event = Engine::Event<>::WithEmptyHandler();
};

class VideoRewardTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // The base registers the types and builds the runtime, so it has to run before any object is
    // created here.
    RuntimeFixture::SetUp();
    FirebaseRemoteConfig& remote = RemoteSettingsManager::Instance().FirebaseRemoteConfig;
    remote.IsAdsEnabled.setValue(true);
    remote.IsRewardVideosEnabled.setValue(true);
    StorageManager::Instance();
    Engine::GameObject* ads = Engine::GameObject::Create("Ads");
    network = ads->AddComponent<RewardNetwork>();
    auto* manager = ads->AddComponent<AdsManager>();
    // The adapter is assigned and the manager marked initialised by hand, so no test waits for an
    // Init callback, which this adapter would never call.
    manager->m_MediationNetwork = network;
    manager->IsInit = true;
  }

  struct Button {
    VideoReward* reward = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* overlay = nullptr;
  };
  Button MakeButton(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // The object stays inactive until its fields are set. Activated earlier, VideoReward could
    // start with no group or overlay assigned.
    go->SetActive(false);
    Button b;
    b.group = go->AddComponent<Engine::CanvasGroup>();
    b.overlay = Engine::GameObject::Create("CoolDown", go->transform())->AddComponent<Engine::Image>();
    b.reward = go->AddComponent<VideoReward>();
    b.reward->cbButton = b.group;
    b.reward->coolDownImage = b.overlay;
    b.reward->coolDownTimer = true;
    b.reward->disableAlphaValue = 0.25f;
    go->SetActive(true);
    return b;
  }
  // Exact comparison with 1.0 is intended: a greyed button has the alpha 0.25 set in MakeButton,
  // so a half-applied state does not count as usable.
  static bool Usable(const Button& b) { return b.group->interactable() && b.group->alpha() == 1.0f; }

  RewardNetwork* network = nullptr;
};

TEST_F(VideoRewardTest, TheButtonFollowsAvailabilityAndStopsCheckingOnceAVideoIsFound) {
  Button b = MakeButton("Reward");
  EXPECT_TRUE(b.reward->isCheckingAvailability());
  // At 1/60 s a frame this is 66 frames, enough to pass a one-second check with a little margin.
  StepFor(1.1);
  EXPECT_FALSE(Usable(b));
  EXPECT_EQ(b.group->alpha(), 0.25f);
  EXPECT_FALSE(b.group->blocksRaycasts());
  b.reward->OnButtonPress();
  EXPECT_EQ(network->shows, 0) << "no video, no show";

  network->available = true;
  // The clock goes from about 1.1 s to 2.1 s, so a full check interval passes after the video
  // appears.
  StepFor(1.0);
  EXPECT_TRUE(Usable(b));
  EXPECT_TRUE(b.group->blocksRaycasts());
  EXPECT_FALSE(b.reward->isCheckingAvailability()) << "no polling once a video is found";
}

TEST_F(VideoRewardTest, AShownVideoStartsACoolDownThatEmptiesAndEnds) {
  network->available = true;
  Button b = MakeButton("Reward");
  StepFor(1.1);
  ASSERT_TRUE(Usable(b));

  b.reward->OnButtonPress();
  // The count is read again after the second press below. It must stay at 1, which shows that
  // press never reached the network.
  EXPECT_EQ(network->shows, 1);
  EXPECT_TRUE(b.reward->isCoolingDown());
  EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
  EXPECT_FALSE(Usable(b)) << "the used video is not claimed again";
  b.reward->OnButtonPress();
  EXPECT_EQ(network->shows, 1) << "a press during the cool-down does nothing";

  StepFor(15.0);
  // Half the fill with 15 s left means a full cool-down of 30 s. The next step of 15.2 s brings
  // the total to 30.2 s, just past its end.
  EXPECT_NEAR(b.overlay->fillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(b.reward->remainingtime, 15.0f, 0.2f);
  StepFor(15.2);
  EXPECT_FALSE(b.reward->isCoolingDown()) << "the cool-down ends";
  EXPECT_FALSE(b.overlay->gameObject()->activeSelf());

  // Back to checking: no video yet, so greyed until one loads.
  StepFor(1.1);
  EXPECT_FALSE(Usable(b));
  network->available = true;
  StepFor(1.1);
  EXPECT_TRUE(Usable(b));
}

TEST_F(VideoRewardTest, EachButtonKeepsItsOwnStateAndItsOwnCoolDown) {
  network->available = true;
  Button a = MakeButton("A");
  Button b = MakeButton("B");
  // Both buttons find the same video, because a check only reads the flag and reserves nothing.
  StepFor(1.1);
  ASSERT_TRUE(Usable(a));
  ASSERT_TRUE(Usable(b));

  a.reward->OnButtonPress();
  EXPECT_TRUE(a.reward->isCoolingDown());
  EXPECT_FALSE(b.reward->isCoolingDown()) << "the reward reaches the button that was pressed";

  // B still shows a video it found, but that video is gone: its press greys it instead of showing.
  b.reward->OnButtonPress();
  EXPECT_EQ(network->shows, 1);
  EXPECT_FALSE(Usable(b));
  // B had stopped polling when it found the video, so the failed press must start the checks again
  // or the button would stay grey.
  EXPECT_TRUE(b.reward->isCheckingAvailability());
}

TEST_F(VideoRewardTest, AVideoClosedWithoutRewardStartsNoCoolDown) {
  network->available = true;
  network->pays = false;
  Button b = MakeButton("Reward");
  StepFor(1.1);
  b.reward->OnButtonPress();
  // The show itself still counts; only the false result keeps the cool-down from starting.
  EXPECT_EQ(network->shows, 1);
  EXPECT_FALSE(b.reward->isCoolingDown());
  EXPECT_TRUE(b.reward->isCheckingAvailability()) << "looks for the next video";
}

}  // namespace
