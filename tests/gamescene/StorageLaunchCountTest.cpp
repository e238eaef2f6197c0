// The stored launch count across runs of the app, each run loading the
// shipped game scene.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::StorageManager;
using Engine::PlayerPrefs;

class StorageLaunchCountTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    StorageManager::Instance();  // the first run: created on demand, as with no scene
  }
};

TEST_F(StorageLaunchCountTest, LaunchCountGrowsWithEveryRunOfTheApp) {
  EXPECT_EQ(StorageManager::Instance().GameLaunchCount(), 1);
  EXPECT_TRUE(StorageManager::Instance().IsFirstLaunch());
  for (int run = 2; run <= 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Restart();
    LoadGameScene();
    EXPECT_EQ(StorageManager::Instance().GameLaunchCount(), run);
    EXPECT_FALSE(StorageManager::Instance().IsFirstLaunch());
  }
}

TEST_F(StorageLaunchCountTest, LaunchCountStoredAsTextStartsAgainFromOne) {
  PlayerPrefs::SetString("GameLaunchCount", "5");
  Restart();
  LoadGameScene();
  EXPECT_EQ(StorageManager::Instance().GameLaunchCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameLaunchCount", -1), 1) << "rewritten as an integer";
}

}  // namespace
