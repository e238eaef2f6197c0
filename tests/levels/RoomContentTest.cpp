// The shipped rooms: each key of the loader's list loads a room whose box,
// items and silhouettes fit together, and which plays through with touches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LevelTestKit.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "levels/BoxObjectsThorw.h"
#include "levels/GameManagerLoadable.h"
#include "levels/GamePlay.h"
#include "levels/RotationValueObj.h"
#include "levels/SnugHomeManager.h"
#include "shell/GameManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::eGameState;

class RoomContentTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoomContentTest, TheRoomFitsTogetherAndPlaysThroughWithTouches) {
  const int index = GetParam();
  EnterRoom(index);
  ASSERT_TRUE(Loader().lastLoadError().empty()) << Loader().lastLoadError();
  BoxObjectsThorw& box = Box();
  ASSERT_GE(box.dragObjs.size(), 3u);
  ASSERT_EQ(box.dragObjs.size(), box.transparentObjs.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < box.dragObjs.size(); ++i) {
    Engine::GameObject* item = box.dragObjs[i].get();
    Engine::GameObject* silhouette = box.transparentObjs[i].get();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(silhouette, nullptr);
    SCOPED_TRACE(item->name());
    EXPECT_EQ(item->name(), silhouette->name());
    EXPECT_TRUE(names.insert(item->name()).second) << "two items share a name";
    EXPECT_EQ(item->layer(), Engine::LayerMask::NameToLayer(Play().layerDragObj));
    EXPECT_EQ(silhouette->layer(), Engine::LayerMask::NameToLayer(Play().layerTransparentObj));
    EXPECT_NE(item->GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_NE(item->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_NE(item->GetComponent<RotationValueObj>(), nullptr);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(silhouette->activeSelf());
  }
  for (const char* state : {"Box_Open_Knife", "1tap_Open", "Box_Hide"}) EXPECT_TRUE(box.animator->HasState(state)) << state;
  EXPECT_GT(Home().timer, 0);
  EXPECT_EQ(Home().timer, static_cast<float>(Home().totalTime));

  StartLevel();
  PlayThrough();
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
  EXPECT_GT(Home().timer, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomContentTest, ::testing::Values(0, 1, 2));

}  // namespace
