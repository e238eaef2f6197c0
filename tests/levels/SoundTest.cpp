// The sound manager and the game's sound bank: the stored mute switches reach
// the sources from the first frame, effects play at their volume scale on the
// game-effect source, the interface source may be missing, music runs on
// across resets, and the bank's tap and cash sounds follow the level events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceJournal.h"
#include "src/levels/AudioSound.h"
#include "src/shell/GameManager.h"
#include "src/shell/SoundManager.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::SoundManager;
using Engine::AudioPlayEntry;
using Engine::AudioPlayKind;
using Engine::PlayerPrefs;

// Sounds are judged by the entries of the audio log, not by ear: each test plays something and
// counts the entries of that clip.
class SoundTest : public RuntimeFixture {
 protected:
  // Not done in SetUp, so that a test can store its switches before the scene, and with it the
  // sound manager, comes up.
  void Load() {
    LoadGameScene();
    Step();
  }
  SoundManager& Sounds() { return SoundManager::Instance(); }
  Engine::AudioLog& Log() { return runtime().Service<Engine::AudioLog>(); }
  // Matches by clip name over every source; the entry itself tells which source played it and how.
  std::vector<AudioPlayEntry> EntriesOf(const std::string& clip) {
    std::vector<AudioPlayEntry> found;
    for (const auto& e : Log().entries())
      if (e.clip == clip) found.push_back(e);
    return found;
  }
  // Hands back the existing clip if the name is taken, so repeated calls in one test share a clip.
  // The length counts only for the call that creates it.
  Engine::AudioClip* Clip(const std::string& name, float length = 0.5f) {
    if (Engine::AudioClip* existing = Engine::AudioClip::Find(name)) return existing;
    return Engine::AudioClip::Create(name, length);
  }
};

TEST_F(SoundTest, StoredEffectsMuteAppliesToBothEffectSourcesFromTheFirstFrame) {
  // Has to be written before Load, since the point is what the manager reads when it starts.
  PlayerPrefs::SetInt("IsSFXMuted", 1);
  Load();
  EXPECT_TRUE(Sounds().SFXGameAudioSource->mute());
  EXPECT_TRUE(Sounds().SFXUIAudioSource->mute());
  EXPECT_FALSE(Sounds().MusicSource->mute());
  Sounds().PlayClipAtPoint(Clip("Knock"), Engine::Vector3(1, 2, 3));
  // While effects are muted, a play at a point leaves no entry at all, rather than a silent one.
  EXPECT_TRUE(EntriesOf("Knock").empty());
  Sounds().SetSFXMute(false);
  Sounds().PlayClipAtPoint(Clip("Knock"), Engine::Vector3(1, 2, 3));
  ASSERT_EQ(EntriesOf("Knock").size(), 1u);
  EXPECT_EQ(EntriesOf("Knock")[0].kind, AudioPlayKind::AtPoint);
  EXPECT_EQ(EntriesOf("Knock")[0].position, Engine::Vector3(1, 2, 3));
}

TEST_F(SoundTest, TogglingTheMusicTwiceRestoresSourceAndSwitchAndTheMusicKeepsItsPlace) {
  Load();
  Engine::AudioSource& music = *Sounds().MusicSource;
  ASSERT_TRUE(music.isPlaying());  // the bank started it
  StepFor(1);
  const float before = music.time();
  Sounds().ToggleMusicMute();
  EXPECT_TRUE(music.mute());
  EXPECT_EQ(PlayerPrefs::GetInt("IsMusicMuted"), 1);
  StepFor(1);
  EXPECT_TRUE(music.isPlaying());  // silenced, not stopped
  Sounds().ToggleMusicMute();
  EXPECT_FALSE(music.mute());
  EXPECT_EQ(PlayerPrefs::GetInt("IsMusicMuted"), 0);
  // One second passed while muted and the position moved on by it: muting does not pause the
  // music.
  EXPECT_NEAR(music.time(), before + 1, 0.05);
  // One entry for the whole test means the clip was never started a second time.
  EXPECT_EQ(EntriesOf("RoomMusic").size(), 1u);
}

TEST_F(SoundTest, EffectsPlayOnceOnTheGameSourceAtTheirVolumeScale) {
  Load();
  struct Row {
    float scale;
    bool plays;
  };
  // A scale of zero or below plays nothing, so no entry is expected for those two rows.
  const Row rows[] = {{1, true}, {0.5f, true}, {0, false}, {-1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scale);
    // The rows use the same clip, so the entries of the row before have to go first.
    Log().Clear();
    Sounds().PlaySFX(Clip("Pop"), row.scale);
    const auto played = EntriesOf("Pop");
    ASSERT_EQ(played.size(), row.plays ? 1u : 0u);
    if (!row.plays) continue;
    EXPECT_EQ(played[0].source, "SFXGame");
    EXPECT_EQ(played[0].kind, AudioPlayKind::OneShot);
    EXPECT_FLOAT_EQ(played[0].volumeScale, row.scale);
  }
  Log().Clear();
  Sounds().PlaySFX(nullptr, 1);
  EXPECT_TRUE(Log().entries().empty());
}

TEST_F(SoundTest, WithoutAnInterfaceSourceTheInterfaceClipsAreSilentAndMutingStillReachesTheGameSource) {
  Load();
  // Played once with the source in place, so that the silence below can be put down to its
  // removal.
  Sounds().PlayUIClickSound();
  ASSERT_EQ(EntriesOf("UIClick").size(), 1u);
  EXPECT_EQ(EntriesOf("UIClick")[0].source, "SFXUI");
  Sounds().SFXUIAudioSource.reset();
  Log().Clear();
  Sounds().PlayUIClickSound();
  Sounds().PlayPopUpEnable();
  Sounds().PlayPopUpDisable();
  EXPECT_TRUE(Log().entries().empty());
  Sounds().SetSFXMute(true);
  // Muting goes on to the game source and stores the switch, even with the interface source gone.
  EXPECT_TRUE(Sounds().SFXGameAudioSource->mute());
  EXPECT_EQ(PlayerPrefs::GetInt("IsSFXMuted"), 1);
}

TEST_F(SoundTest, AGameResetLeavesTheMusicPlaying) {
  Load();
  StepFor(0.5);
  BrevikSDKSlim::GameManager::Instance().ResetGame();
  StepFor(0.5);
  EXPECT_TRUE(Sounds().MusicSource->isPlaying());
  EXPECT_EQ(Sounds().MusicSource->clip()->name(), "RoomMusic");
  // Playing alone would not rule out a restart at the reset; a single entry does.
  EXPECT_EQ(EntriesOf("RoomMusic").size(), 1u);
}

TEST_F(SoundTest, TheBankTapsWithALightHapticOnLevelStartFailureAndCompletion) {
  Load();
  auto& loop = BrevikSDKSlim::GameManager::Instance();
  // Emptied after loading, so that only the haptics of the level events are counted.
  Engine::Services::ServiceJournal::Get().Clear();
  loop.StartGame();
  loop.GameOver(false);  // the revive offer
  loop.LevelContinue();  // no tap
  loop.LevelCompleted();
  // Start, failure and completion give one tap each; the revive in between adds none.
  EXPECT_EQ(EntriesOf("Tap").size(), 3u);
  EXPECT_EQ(Engine::Services::ServiceJournal::Get().CallsOf("haptics").size(), 3u);
}

TEST_F(SoundTest, EveryWriteOfTheStarTotalPlaysTheCashSound) {
  Load();
  auto& storage = BrevikSDKSlim::StorageManager::Instance();
  storage.setCoinsAmount(3);
  // The event is raised without comparing old and new totals, so two equal writes give two sounds.
  storage.setCoinsAmount(3);  // unchanged, still a write
  EXPECT_EQ(EntriesOf("CashCollect").size(), 2u);
}

TEST_F(SoundTest, WithoutItsTapClipTheBankPlaysNothingOnTheLevelEvents) {
  Load();
  // The haptic goes with the clip: without a tap sound there is no vibration either.
  AudioSound::Instance().tapToStart.reset();
  Engine::Services::ServiceJournal::Get().Clear();
  BrevikSDKSlim::GameManager::Instance().StartGame();
  EXPECT_TRUE(EntriesOf("Tap").empty());
  EXPECT_TRUE(Engine::Services::ServiceJournal::Get().CallsOf("haptics").empty());
}

}  // namespace
