// Every button that asks for a rewarded video, pressed twice a frame apart
// while the first video is still on the screen: one video, one count, one
// reward; and the level's countdown holds while a video the player asked for
// is up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "FakeVideoNetwork.h"
#include "LevelTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using Engine::PlayerPrefs;
using TestSupport::FakeVideoNetwork;

class OneVideoAtATimeTest : public LevelFixture {
 public:
  // The table's steps reach the kit's helpers from outside the fixture.
  using LevelFixture::Loader;
  using LevelFixture::PopUps;
  using LevelFixture::Seconds;
  using LevelFixture::StepUntil;

  void BuildGameScene() override {
    m_Network = &TestSupport::BuildGameSceneWithFakeAds(runtime(), TestSupport::GameSceneJsonWithFakeAds());
    m_Network->answer = FakeVideoNetwork::Answer::Later;
  }
  LevelRoom& VideoRoom() {
    for (const auto& room : PopUps().unlockManagerRoom->levelRooms)
      if (room && room->unlockRoom.lockImage) return *room;
    throw std::logic_error("the shipped list has no room behind a video");
  }
  // A room of three items with the level started and the first item out.
  void StartRoomWithAnItemOut() {
    PlaceRoom(BuildRoom({}));
    StartLevel();
    OpenBox();
    ThrowNext();
  }
  int Stored(const char* key) { return PlayerPrefs::GetInt(key); }
  int Videos() { return BrevikSDKSlim::StorageManager::Instance().TotalVideosWatched(); }
  int RoomInstances(int index) {
    int count = 0;
    runtime().ForEachRoot([&](Engine::GameObject& root) {
      count += !root.IsDestroyPending() && root.name() == GameManagerLoadable::InstanceName(index);
    });
    return count;
  }

  FakeVideoNetwork* m_Network = nullptr;
};

// A button that asks for a rewarded video, as the table below reaches it.
struct VideoButton {
  const char* name;
  std::function<void(OneVideoAtATimeTest&)> ready;
  std::function<void(OneVideoAtATimeTest&)> press;
  // What the one reward gave, checked after it.
  std::function<void(OneVideoAtATimeTest&)> paidOnce;
};

void PrintTo(const VideoButton& b, std::ostream* os) { *os << b.name; }

VideoButton Booster(const char* key, void (PopUpManager::*press)()) {
  return {key,
          [key](OneVideoAtATimeTest& t) {
            PlayerPrefs::SetInt(key, 0);
            t.StartRoomWithAnItemOut();
          },
          [press](OneVideoAtATimeTest& t) { (t.PopUps().*press)(); },
          [key](OneVideoAtATimeTest& t) { EXPECT_EQ(t.Stored(key), 1) << "one charge"; }};
}

const VideoButton k_VideoButtons[] = {
    {"VideoRoom",
     [](OneVideoAtATimeTest& t) {
       t.PopUps().levelSelection->SetActive(false);
       t.PopUps().levelSelection->SetActive(true);
     },
     [](OneVideoAtATimeTest& t) { t.VideoRoom().GetComponent<Engine::Button>()->Press(); },
     [](OneVideoAtATimeTest& t) {
       const int index = t.VideoRoom().roomIndex;
       t.StepUntil([&] { return t.Loader().loadedRoom() != nullptr; });
       t.Seconds(1);
       EXPECT_EQ(t.RoomInstances(index), 1) << "one room load";
       EXPECT_EQ(t.Loader().loadedAssets.size(), 1u);
     }},
    Booster("Hint", &PopUpManager::HintObject),
    Booster("TimerAdd", &PopUpManager::TimerAdd),
    Booster("FrozenAdd", &PopUpManager::FrozenTime),
    Booster("ShadowAdd", &PopUpManager::ShadowObj),
};

class VideoButtonTest : public OneVideoAtATimeTest, public ::testing::WithParamInterface<VideoButton> {};

TEST_P(VideoButtonTest, ADoublePressShowsOneVideoAndPaysOnce) {
  const VideoButton& b = GetParam();
  b.ready(*this);
  const int videosBefore = Videos();
  b.press(*this);
  Step();
  b.press(*this);  // the second tap, a frame later, with the video up
  Step();
  EXPECT_EQ(m_Network->showRequests, 1);
  m_Network->Finish(true);
  Step();
  EXPECT_EQ(Videos(), videosBefore + 1);
  b.paidOnce(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryVideoButton, VideoButtonTest, ::testing::ValuesIn(k_VideoButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneVideoAtATimeTest, TheCountdownHoldsWhileABoostersVideoIsUpAndRunsOnAfterIt) {
  PlayerPrefs::SetInt("FrozenAdd", 0);
  StartRoomWithAnItemOut();
  PopUps().FrozenTime();
  ASSERT_EQ(m_Network->showRequests, 1);
  const float atShow = Home().timer;
  Seconds(5);
  EXPECT_FLOAT_EQ(Home().timer, atShow);
  m_Network->Finish(true);
  Seconds(2);
  EXPECT_NEAR(Home().timer, atShow - 2, 0.1f);
}

}  // namespace
