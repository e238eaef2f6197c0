// The shipped room behind a video lock, through its button on the room list
// with a network the test answers for: no video, no entry; a video's reward
// unlocks it, stores the unlock and enters it at once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeVideoNetwork.h"
#include "LevelTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using TestSupport::FakeVideoNetwork;

class VideoRoomTest : public LevelFixture {
 protected:
  void BuildGameScene() override {
    m_Network = &TestSupport::BuildGameSceneWithFakeAds(runtime(), TestSupport::GameSceneJsonWithFakeAds());
  }
  LevelRoom& VideoRoom() {
    for (const auto& room : PopUps().unlockManagerRoom->levelRooms)
      if (room && room->unlockRoom.lockImage) return *room;
    throw std::logic_error("the shipped list has no room behind a video");
  }
  void PressIt() {
    VideoRoom().GetComponent<Engine::Button>()->Press();
    Step();
  }
  FakeVideoNetwork* m_Network = nullptr;
};

TEST_F(VideoRoomTest, ItsButtonOpensItOnlyWithAVideosReward) {
  // Stars enough for any requirement: a video lock never opens by stars.
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(100);
  PopUps().levelSelection->SetActive(false);
  PopUps().levelSelection->SetActive(true);
  LevelRoom& room = VideoRoom();
  ASSERT_FALSE(room.unlockRoom.isUnlock);

  m_Network->available = false;
  PressIt();
  EXPECT_EQ(m_Network->showRequests, 0);

  m_Network->available = true;
  m_Network->answer = FakeVideoNetwork::Answer::FailAtOnce;
  PressIt();
  EXPECT_EQ(m_Network->showRequests, 1);
  EXPECT_FALSE(room.unlockRoom.isUnlock);
  EXPECT_TRUE(PopUps().levelSelection->activeSelf());

  m_Network->answer = FakeVideoNetwork::Answer::RewardAtOnce;
  PressIt();
  EXPECT_TRUE(room.unlockRoom.isUnlock);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(room.unlockKey()), 1);
  EXPECT_FALSE(room.unlockRoom.lockImage->activeSelf());
  EXPECT_FALSE(PopUps().levelSelection->activeSelf());
  StepUntil([&] { return Loader().loadedRoom() != nullptr; });
  EXPECT_EQ(Loader().loadedRoom()->name(), GameManagerLoadable::InstanceName(room.roomIndex));
}

}  // namespace
