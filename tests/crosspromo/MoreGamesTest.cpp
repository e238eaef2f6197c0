// The more-games panel and the native video card against the loopback server:
// when the panel opens, how playback cycles through the tiles, what closing
// does, and the card's creative rotation and its bounded wait for a video.
#include "TrovaFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "src/crosspromo/MoreGamesPanel.h"
#include "src/crosspromo/NativeVideoCard.h"
#include "src/crosspromo/TrovaAdsBridge.h"

namespace {

using namespace BrevikSDKSlim;

class MoreGamesTest : public TrovaFixture {
 protected:
  void MakeClientAndBridge() {
    m_Client = &ReadyClient();
    Engine::GameObject::Create("Trova_Ads")->AddComponent<Trova_Ads>()->Trova_Settings_instance = m_Client;
  }
  MG_Manager& MakePanel(int tiles, int minimumLevel) {
    Engine::GameObject* root = Engine::GameObject::Create("MoreGames");
    Engine::GameObject* row = Engine::GameObject::Create("Tiles", root->transform());
    root->SetActive(false);  // fields first, then its creation steps
    auto* panel = root->AddComponent<MG_Manager>();
    panel->videoPlayer = root->AddComponent<Engine::VideoPlayer>();
    panel->canvasGroup = root->AddComponent<Engine::CanvasGroup>();
    panel->canvasGroup->setAlpha(0);  // hidden, as the scene has it
    panel->adsPanel = row;
    panel->adsLimit = tiles;
    panel->moreGameMinimumLevel = minimumLevel;
    root->SetActive(true);
    return *panel;
  }
  // Steps until every tile has a creative (the client's queue fills every 3 s).
  void AwaitTiles(MG_Manager& panel, int want) {
    for (int i = 0; i < 60 * 20; ++i) {
      int ready = 0;
      for (int t = 0; t < panel.adsLimit; ++t) ready += panel.Tile(t) && panel.Tile(t)->ad_data ? 1 : 0;
      if (ready >= want) return;
      Step();
    }
  }
  int Playing(MG_Manager& panel) {
    for (int t = 0; t < panel.adsLimit; ++t)
      if (panel.Tile(t)->isSelected) return t;
    return -1;
  }

  Trova::Trova_Settings* m_Client = nullptr;
};

struct GateCase {
  const char* name;
  bool online;
  bool cached;
  int minimumLevel;
  int calls;
  bool opens;
};

TEST_F(MoreGamesTest, OpensOnTheMinimumLevelthReadyCallWithInternet) {
  const GateCase cases[] = {
      {"no connection", false, true, 1, 3, false},
      {"nothing cached", true, false, 1, 3, false},
      {"minimum 3: the third call", true, true, 3, 3, true},
      {"minimum 3: two calls are not enough", true, true, 3, 2, false},
      {"minimum 1: the first call", true, true, 1, 1, true},
      {"minimum 0: the first call", true, true, 0, 1, true},
  };
  MakeClientAndBridge();
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    MG_Manager& panel = MakePanel(3, c.minimumLevel);
    if (c.cached) AwaitTiles(panel, 1);
    panel.iscashed = c.cached;
    runtime().application().internetReachability =
        c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork : Engine::NetworkReachability::NotReachable;
    for (int i = 0; i < c.calls; ++i) panel.Show_MoreGameAd();
    EXPECT_EQ(panel.IsOpen(), c.opens);
    EXPECT_EQ(panel.canvasGroup->alpha(), c.opens ? 1.0f : 0.0f);
    if (!c.online || !c.cached) {
      EXPECT_EQ(panel.currentLevel, 0);  // the counter does not move
    }
    if (panel.IsOpen()) panel.CloseAd();
    runtime().Destroy(panel.gameObject());
    Step();
  }
}

// The tiles the manager builds at its start play on the manager's own screen
// and player, and a tile set up again after the manager is switched off finds
// no manager to take them from.
TEST_F(MoreGamesTest, TheTilesPlayOnTheScreenAndPlayerOfTheManagerThatBuiltThem) {
  MakeClientAndBridge();
  Engine::GameObject* root = Engine::GameObject::Create("MoreGames");
  Engine::GameObject* row = Engine::GameObject::Create("Tiles", root->transform());
  Engine::GameObject* screen = Engine::GameObject::Create("Screen", root->transform());
  root->SetActive(false);
  auto* panel = root->AddComponent<MG_Manager>();
  panel->videoPlayer = root->AddComponent<Engine::VideoPlayer>();
  panel->rawImage = screen->AddComponent<Engine::Image>();
  panel->adsPanel = row;
  panel->adsLimit = 3;
  root->SetActive(true);
  Step();
  ASSERT_NE(panel->Tile(2), nullptr);
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(panel->Tile(t)->viewScreen.get(), panel->rawImage.get());
    EXPECT_EQ(panel->Tile(t)->videoPlayer.get(), panel->videoPlayer.get());
  }

  MoreGame* tile = panel->Tile(0);
  tile->viewScreen = nullptr;
  tile->videoPlayer = nullptr;
  root->SetActive(false);
  tile->Init();
  EXPECT_EQ(tile->viewScreen.get(), nullptr);
  EXPECT_EQ(tile->videoPlayer.get(), nullptr);
}

TEST_F(MoreGamesTest, PlaybackCyclesFromTheLastTileToTheFirstSkippingTilesWithoutACreative) {
  MakeClientAndBridge();
  MG_Manager& panel = MakePanel(4, 1);
  AwaitTiles(panel, 4);
  panel.Tile(2)->ad_data = nullptr;  // no creative: never selected
  panel.Show_MoreGameAd();
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_EQ(Playing(panel), 1);  // the tile at sibling position 1
  StepFor(1.3);                  // its one-second clip ends
  EXPECT_EQ(Playing(panel), 3);  // 2 is skipped
  StepFor(1.3);
  EXPECT_EQ(Playing(panel), 0);  // after the last, the first
  EXPECT_EQ(panel.preIndex, 0);
  panel.SelectAd(2);  // a tile without a creative does nothing
  EXPECT_EQ(Playing(panel), 0);

  // Closing: the watched tiles go to the end of the row and poll again; the
  // unwatched one keeps its creative.
  const Trova::AdDetailsPtr kept = panel.Tile(2)->ad_data;
  panel.CloseAd();
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(Playing(panel), -1);
  EXPECT_EQ(panel.Tile(2)->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(panel.Tile(0)->ad_data, nullptr);
  AwaitTiles(panel, 3);
  EXPECT_NE(panel.Tile(0)->ad_data, nullptr);
}

TEST_F(MoreGamesTest, TheNativeCardRotatesAndGivesUpAVideoThatNeverPrepares) {
  MakeClientAndBridge();
  Engine::GameObject* root = Engine::GameObject::Create("NativeCard");
  Engine::GameObject* holder = Engine::GameObject::Create("Holder", root->transform());
  root->SetActive(false);
  auto* card = root->AddComponent<SetNativeAd>();
  card->videoPlayer = root->AddComponent<Engine::VideoPlayer>();
  card->adHolder = holder;
  root->SetActive(true);
  EXPECT_FALSE(card->IsShown());
  StepFor(0.3);
  EXPECT_FALSE(card->IsShown());  // prepared, then 0.5 s
  StepFor(0.5);
  EXPECT_TRUE(card->IsShown());
  const std::string first = card->ad_->name;

  card->OpenLink();  // hides at once and asks for the next app
  EXPECT_FALSE(card->IsShown());
  StepFor(1);
  EXPECT_TRUE(card->IsShown());
  EXPECT_NE(card->ad_->name, first);

  // A video that is never there: the card stays hidden and stops waiting.
  card->OpenLink();
  StepFor(1);
  auto never = std::make_shared<Trova::Ad_Details_Loaded>(*card->ad_);
  never->videoURL = server().BaseUrl() + "VideoNative/Hang.mp4";
  server().SetFault("VideoNative/Hang.mp4", LoopbackServer::Fault::Hang);
  runtime().setWaitForWorkers(false);  // frames go on while the request hangs
  card->OpenLink();  // hidden; the next creative's answer is taken over by the hanging one
  card->OnAdCached_(never);
  StepFor(12, 0.1);
  EXPECT_FALSE(card->IsShown());
  EXPECT_FALSE(card->videoPlayer->isPrepared());
  server().Stop();  // lets the held request go
}

}  // namespace
