// The video interstitial against the loopback server: when it asks for its
// creatives, how it retries a failing server, the first-call rule, and its
// place among the full-screen ads (input covered, counted as open).
#include <algorithm>

#include "TrovaFixture.h"
#include "engine/input/InputSystem.h"
#include "src/ads/AppOpenAdController.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/crosspromo/VideoInterstitial.h"

namespace {

using BrevikSDKSlim::VideoInterstitial;
using Fault = LoopbackServer::Fault;

class VideoInterstitialTest : public TrovaFixture {
 protected:
  void SetUp() override {
    TrovaFixture::SetUp();
    // The flag is static and outlives each test's runtime, so it is put back to "closed" here
    // whatever an earlier test left in it.
    BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed = true;
  }
  // Client, bridge and overlay as the game scene holds them.
  VideoInterstitial& MakeOverlay() {
    // The client's chain is not awaited here, unlike with ReadyClient; it runs during the frames
    // the test steps, inside the overlay's ten-second wait.
    m_Client = &MakeClient();
    Engine::GameObject::Create("Trova_Ads")->AddComponent<BrevikSDKSlim::Trova_Ads>()->Trova_Settings_instance = m_Client;
    Engine::GameObject* root = Engine::GameObject::Create("VideoInterstitial");
    auto* overlay = root->AddComponent<VideoInterstitial>();
    // The player and the panel are assigned after AddComponent but before any Step, so both are in
    // place by the first frame.
    overlay->videoPlayer = root->AddComponent<Engine::VideoPlayer>();
    Engine::GameObject* panel = Engine::GameObject::Create("PopUp");
    panel->transform()->SetParent(root->transform());
    panel->SetActive(false);
    overlay->popUp = panel;
    return *overlay;
  }
  // Counts attempts, failed ones included, by the folder in the path; requests for settings, lists
  // and icons are left out.
  int VideoRequests() const {
    const auto all = Requests();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const std::string& path) {
      return path.find("VideoInterstitial/") != std::string::npos;
    }));
  }
  // Covers both Shelf_Sort files because either may be picked. If one video could still be
  // downloaded, the rotation would reach it and the retries would end early.
  void FailEveryVideo() {
    for (const char* name : {"Garden_Pop", "Shelf_Sort", "Shelf_Sort1", "Tidy_Tiles"})
      server().SetFault(std::string("VideoInterstitial/") + name + ".mp4", Fault::NotFound);
  }
  bool Covered() { return runtime().Service<Engine::InputSystem>().covered(); }

  Trova::Trova_Settings* m_Client = nullptr;
};

TEST_F(VideoInterstitialTest, AsksForItsFirstCreativeTenSecondsAfterStart) {
  VideoInterstitial& overlay = MakeOverlay();
  StepFor(9.9);
  EXPECT_EQ(VideoRequests(), 0);
  EXPECT_EQ(overlay.ad_, nullptr);
  // Brings the clock to 10.4 s, so the request must fall between 9.9 and 10.4 s.
  StepFor(0.5);
  EXPECT_EQ(VideoRequests(), 1);
  ASSERT_NE(overlay.ad_, nullptr);
  EXPECT_EQ(overlay.ad_->adStatus, Trova::AdStatus::Loaded);
  EXPECT_TRUE(overlay.videoPlayer->isPrepared());
  EXPECT_EQ(overlay.videoPlayer->url(), overlay.ad_->videoURL);
}

// The wait doubles from 5 s up to 80 s. With the first failure at about 10 s, the second request
// comes at about 15 s and the third at about 25 s; each check sits just before or just after one
// of these.
TEST_F(VideoInterstitialTest, RetriesAFailedDownloadWithAGrowingBoundedWait) {
  FailEveryVideo();
  VideoInterstitial& overlay = MakeOverlay();
  StepFor(10.2);
  EXPECT_EQ(VideoRequests(), 1);
  StepFor(4.7);
  EXPECT_EQ(VideoRequests(), 1);
  StepFor(0.5);  // 5 s after the failure
  EXPECT_EQ(VideoRequests(), 2);
  StepFor(9.6);
  EXPECT_EQ(VideoRequests(), 2);
  StepFor(0.6);  // then 10 s
  EXPECT_EQ(VideoRequests(), 3);
  // Then 20, 40 and every 80 s: at about 45, 85, 165, ... 565 s.
  StepFor(600, 0.1);
  // The clock is now near 625 s: three requests so far plus eight at 45, 85, 165, 245, 325, 405,
  // 485 and 565 s. The next would be due at about 645 s.
  EXPECT_EQ(VideoRequests(), 11);
  EXPECT_EQ(overlay.ad_, nullptr);
}

TEST_F(VideoInterstitialTest, FirstFallbackOnlyArmsAndASecondShowsOverTheGame) {
  VideoInterstitial& overlay = MakeOverlay();
  StepFor(10.5);
  ASSERT_TRUE(overlay.videoPlayer->isPrepared());

  // The video is already prepared, so it is the first-call rule alone that keeps the overlay
  // hidden here.
  overlay.ShowVideoInterstitial();
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_TRUE(overlay.isShowFstTime);

  overlay.ShowVideoInterstitial();
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_EQ(overlay.shows(), 1);
  EXPECT_FALSE(BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed);  // the ads manager sees a full-screen ad
  EXPECT_TRUE(Covered());
  overlay.ShowVideoInterstitial();  // one at a time
  EXPECT_EQ(overlay.shows(), 1);

  StepFor(1.5);
  // A one-second clip still playing 1.5 s after the call means playback begins some time after the
  // overlay appears.
  EXPECT_TRUE(overlay.videoPlayer->isPlaying());
  EXPECT_FALSE(overlay.IsEndPanelShown());
  StepFor(1.0);
  EXPECT_TRUE(overlay.IsEndPanelShown());  // the one-second clip has ended

  const std::string shown = overlay.ad_->videoURL;
  // Taken before CloseAd, since closing is what triggers the next request.
  const int requestsBefore = VideoRequests();
  overlay.CloseAd();
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_TRUE(BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed);
  EXPECT_FALSE(Covered());
  EXPECT_FALSE(overlay.popUp->activeSelf());
  StepFor(0.5);
  EXPECT_EQ(VideoRequests(), requestsBefore + 1);  // the next creative, at once
  // One call is enough now: the first-call rule is not armed again by closing.
  overlay.ShowVideoInterstitial();
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_EQ(overlay.shows(), 2);
  overlay.CloseAd();
}

// The overlay is destroyed without CloseAd, so its removal has to undo both effects of showing.
// The cover and the static flag live outside the overlay and would otherwise stay set after it is
// gone.
TEST_F(VideoInterstitialTest, GoingAwayWhileShowingLiftsTheCover) {
  VideoInterstitial& overlay = MakeOverlay();
  StepFor(10.5);
  overlay.ShowVideoInterstitial();
  overlay.ShowVideoInterstitial();
  ASSERT_TRUE(overlay.IsShowing());
  runtime().Destroy(overlay.gameObject());
  Step();
  EXPECT_FALSE(Covered());
  EXPECT_TRUE(BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed);
}

}  // namespace
