// The video interstitial as the shipped game scene holds it, with the
// cross-promotion client running on the offline copy of the server: the ads
// manager's fallback shows it on its second request, and while it shows music,
// effects and haptics are off; closing gives back what the player had chosen,
// and the stored switches never change, also when the app dies meanwhile.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/ads/AdsManager.h"
#include "src/crosspromo/VideoInterstitial.h"
#include "src/crosspromo/Trova_Settings.h"
#include "src/foundation/Managers.h"
#include "src/shell/SoundManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace BrevikSDKSlim;

class VideoInterstitialSceneTest : public RuntimeFixture {
 protected:
  void StartGame() {
    runtime().setWaitForWorkers(true);
    LoadGameScene();
    Engine::GameObject* holder = Engine::GameObject::Create("Trova_Settings");
    runtime().DontDestroyOnLoad(holder);
    holder->AddComponent<Trova::Trova_Settings>();
    StepFor(11);  // the first creative is asked for at 10 s
  }
  VideoInterstitial& overlay() { return VideoInterstitial::Instance(); }
  static bool Muted(const Engine::Ref<Engine::AudioSource>& source) { return source->mute(); }
};

TEST_F(VideoInterstitialSceneTest, SilentWhileShowingAndThePlayersChoiceComesBack) {
  StartGame();
  ASSERT_NE(overlay().ad_, nullptr);
  ASSERT_TRUE(overlay().videoPlayer->isPrepared());
  SoundManager& sound = SoundManager::Instance();
  // The player's choice: music off, effects on, haptics on.
  sound.SetMusicMute(true);
  sound.SetSFXMute(false);
  Managers::Instance().IsHapticEnabled = true;

  overlay().ShowVideoInterstitial();
  overlay().ShowVideoInterstitial();
  ASSERT_TRUE(overlay().IsShowing());
  EXPECT_TRUE(AdsManager::Instance().IsFullScreenAdOpen());
  EXPECT_TRUE(Muted(sound.MusicSource));
  EXPECT_TRUE(Muted(sound.SFXGameAudioSource));
  EXPECT_TRUE(Muted(sound.SFXUIAudioSource));
  EXPECT_FALSE(Managers::Instance().IsHapticEnabled);
  // Nothing of it is stored.
  EXPECT_TRUE(StorageManager::Instance().IsMusicMuted());
  EXPECT_FALSE(StorageManager::Instance().IsSFXMuted());

  StepFor(3);
  EXPECT_TRUE(overlay().IsEndPanelShown());
  overlay().CloseAd();
  EXPECT_TRUE(Muted(sound.MusicSource));
  EXPECT_FALSE(Muted(sound.SFXGameAudioSource));
  EXPECT_FALSE(Muted(sound.SFXUIAudioSource));
  EXPECT_TRUE(Managers::Instance().IsHapticEnabled);
  EXPECT_TRUE(StorageManager::Instance().IsMusicMuted());
  EXPECT_FALSE(StorageManager::Instance().IsSFXMuted());
  EXPECT_FALSE(AdsManager::Instance().IsFullScreenAdOpen());
}

TEST_F(VideoInterstitialSceneTest, AnAppKilledWhileItShowsKeepsTheStoredSwitches) {
  StartGame();
  SoundManager::Instance().SetMusicMute(false);
  SoundManager::Instance().SetSFXMute(true);
  Engine::PlayerPrefs::Save();
  overlay().ShowVideoInterstitial();
  overlay().ShowVideoInterstitial();
  ASSERT_TRUE(overlay().IsShowing());
  Restart();  // the next run of the app reads what was stored
  EXPECT_FALSE(StorageManager::Instance().IsMusicMuted());
  EXPECT_TRUE(StorageManager::Instance().IsSFXMuted());
}

}  // namespace
