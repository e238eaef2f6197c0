// Headless audio: play positions that advance with time and stop or wrap at
// the clip's end, one-shots, temporary sources at a point, and the log of
// every sound started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace {

using namespace CoreTest;
using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioLog;
using Engine::AudioPlayKind;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Vector3;

// Positions build up from 0.1 s frames in floating point, so 0.3 may be off by a rounding step.
// Only a position of 0 is compared exactly in these tests, because starting and stopping set it
// rather than add up to it.
constexpr float k_Tolerance = 1e-5f;

// Frames last 0.1 s; the clip "tap" lasts 0.4 s.
class AudioSourceTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterAudioTypes();
    m_Tap = AudioClip::Create("tap", 0.4f);
    // "SFX" is the name the tests find this object by again, and the name the log gives as the
    // source of its sounds.
    m_Source = GameObject::Create("SFX")->AddComponent<AudioSource>();
  }
  void Frames(int count) { Steps(count, 0.1); }
  AudioSource& source() { return *m_Source; }
  AudioClip* tap() { return m_Tap; }
  // Hands out a reference, so a test that keeps the result holds the log's own list and not a
  // snapshot of it.
  const std::vector<Engine::AudioPlayEntry>& entries() { return runtime().Service<AudioLog>().entries(); }

 private:
  // Both are plain pointers that the fixture never deletes. SetUp fills them afresh for each test,
  // since gtest builds a new fixture object every time.
  AudioClip* m_Tap = nullptr;
  AudioSource* m_Source = nullptr;
};

TEST_F(AudioSourceTest, ThePlayPositionAdvancesAndStopsOrWrapsAtTheEnd) {
  struct Case {
    const char* name;
    bool loop, mute;
    int frames;
    float time;
    bool playing;
  };
  // The expected time is frames * 0.1, reduced by whole clip lengths when looping: 5 frames give
  // 0.5 - 0.4 = 0.1, and 9 frames give 0.9 - 2 * 0.4 = 0.1. Without looping, 4 frames reach 0.4
  // exactly; that already counts as the end, and the position goes back to 0 instead of resting at
  // 0.4.
  const Case cases[] = {
      {"one frame", false, false, 1, 0.1f, true},
      {"just before the end", false, false, 3, 0.3f, true},
      {"at the end it stops", false, false, 4, 0, false},
      {"muted it advances all the same", false, true, 3, 0.3f, true},
      {"muted it stops all the same", false, true, 4, 0, false},
      {"looping wraps", true, false, 5, 0.1f, true},
      {"looping twice round", true, true, 9, 0.1f, true},
  };
  for (const Case& c : cases) {
    // All rows share one source, and some leave it playing. Stopping first keeps a row from
    // inheriting the position of the one before it.
    source().Stop();
    source().setClip(tap());
    source().setLoop(c.loop);
    source().setMute(c.mute);
    source().Play();
    // Read before any frame has run: Play itself adds nothing to the position.
    EXPECT_EQ(source().time(), 0) << c.name;
    Frames(c.frames);
    EXPECT_NEAR(source().time(), c.time, k_Tolerance) << c.name;
    EXPECT_EQ(source().isPlaying(), c.playing) << c.name;
  }
}

TEST_F(AudioSourceTest, TimeRunsUnscaledAndHoldsWhilePaused) {
  source().setClip(tap());
  source().Play();
  // With the scale at 0 scaled time stands still, so the 0.2 s measured after two frames can only
  // come from unscaled time.
  Engine::Time::setTimeScale(0);
  Frames(2);
  EXPECT_NEAR(source().time(), 0.2f, k_Tolerance) << "a stopped game clock does not stop sound";
  Engine::Time::setTimeScale(1);

  source().Pause();
  EXPECT_FALSE(source().isPlaying());
  // Five frames are 0.5 s, longer than the whole clip. Had the position moved during the pause,
  // the clip would have ended and reset to 0 instead of still showing 0.2.
  Frames(5);
  source().UnPause();
  EXPECT_NEAR(source().time(), 0.2f, k_Tolerance);
  // The listener's pause holds the source without a Pause call on it. Once it is lifted, the next
  // frame carries on from 0.2 to 0.3.
  AudioListener::setPause(true);
  Frames(5);
  AudioListener::setPause(false);
  Frames(1);
  EXPECT_NEAR(source().time(), 0.3f, k_Tolerance);

  // Play restarts; a sound started during a frame first advances in the next one.
  source().Play();
  EXPECT_EQ(source().time(), 0);
  Find("SFX")->AddComponent<Probe>();
  When("SFX", "Update", [this](Probe&) {
    // The frame number has to lie ahead of the 13 frames this test has already run. The Play made
    // just before lasts only four frames, so by frame 20 that sound is over and this call starts a
    // new one from inside Update.
    if (Engine::Time::frameCount() == 20) source().Play();
  });
  while (Engine::Time::frameCount() < 20) Frames(1);
  // The loop ends right after frame 20, so this reads the position at the end of the very frame
  // that called Play. A source advanced in its starting frame would show 0.1 here.
  EXPECT_EQ(source().time(), 0) << "started in this frame";
  Frames(1);
  EXPECT_NEAR(source().time(), 0.1f, k_Tolerance);
}

TEST_F(AudioSourceTest, EverySoundStartedIsRecorded) {
  // Volume and mute are set before the one-shot because an entry takes the source's state at the
  // moment of the play.
  source().setVolume(0.8f);
  source().setMute(true);
  source().PlayOneShot(tap(), 0.5f);
  source().setClip(AudioClip::Create("music", 30));
  // Unmuting now must not reach back into the first entry, which is still expected to be muted
  // below.
  source().setMute(false);
  source().setLoop(true);
  source().Play();
  // Changed after two plays and before the third, which must carry the new listener volume.
  AudioListener::setVolume(0.5f);
  AudioSource::PlayClipAtPoint(tap(), {4, 5, 6}, 0.25f);

  const auto& plays = entries();
  // An ASSERT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].kind, AudioPlayKind::OneShot);
  EXPECT_EQ(plays[0].source, "SFX");
  EXPECT_EQ(plays[0].clip, "tap");
  EXPECT_EQ(plays[0].volumeScale, 0.5f);
  EXPECT_EQ(plays[0].volume, 0.8f);
  EXPECT_TRUE(plays[0].muted) << "a muted source still plays, silently";
  // Mute wins over the numbers: volume 0.8 and scale 0.5 are still recorded, but the audible
  // result is 0.
  EXPECT_EQ(plays[0].audibleVolume(), 0);
  EXPECT_EQ(plays[1].kind, AudioPlayKind::Play);
  EXPECT_EQ(plays[1].clip, "music");
  EXPECT_FALSE(plays[1].muted);
  EXPECT_EQ(plays[2].kind, AudioPlayKind::AtPoint);
  EXPECT_EQ(plays[2].source, AudioSource::k_TemporaryObjectName);
  EXPECT_EQ(plays[2].position, Vector3(4, 5, 6));
  // The volume given to PlayClipAtPoint is recorded as the volume itself, while the one given to
  // PlayOneShot lands in volumeScale.
  EXPECT_EQ(plays[2].volume, 0.25f);
  EXPECT_EQ(plays[2].listenerVolume, 0.5f);
  EXPECT_EQ(AudioLog::Format(plays[0]), "0.000 OneShot tap on SFX vol 0.8x0.5 muted");
  // Counts by clip name across kinds: the one-shot and the play at a point.
  EXPECT_EQ(runtime().Service<AudioLog>().CountOf("tap"), 2u);

  // What plays nothing is not recorded.
  source().PlayOneShot(nullptr);
  // A disabled source refuses both Play and PlayOneShot, even with a valid clip.
  source().setEnabled(false);
  source().Play();
  source().PlayOneShot(tap());
  EXPECT_EQ(entries().size(), 3u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
  source().setClip(AudioClip::Create("music", 30));
  source().setLoop(true);
  source().Play();
  Frames(2);
  source().PlayOneShot(tap());
  source().PlayOneShot(AudioClip::Create("long", 1));
  EXPECT_EQ(source().oneShotCount(), 2);
  // The one-shots begin with the clip at 0.2 s. Four frames later the clip is at 0.6, "tap" has
  // used up its 0.4 s, and "long" has 0.6 s left.
  Frames(4);
  EXPECT_EQ(source().oneShotCount(), 1) << "the 0.4 s one-shot is over";
  EXPECT_NEAR(source().time(), 0.6f, k_Tolerance) << "one-shots leave the clip's position alone";
  source().Stop();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(source().oneShotCount(), 0);
  EXPECT_EQ(source().time(), 0);

  // One-shots alone keep a source playing until they end.
  source().PlayOneShot(tap());
  // Stop left the clip silent, so only the 0.4 s one-shot can make isPlaying true: it holds at 0.3
  // s and turns false with the fourth frame.
  Frames(3);
  EXPECT_TRUE(source().isPlaying());
  Frames(1);
  EXPECT_FALSE(source().isPlaying());

  // Deactivating the object stops it; enabling it again plays it (playOnAwake).
  source().Play();
  Find("SFX")->SetActive(false);
  EXPECT_FALSE(source().isPlaying());
  source().setLoop(false);
  Find("SFX")->SetActive(true);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_EQ(entries().back().kind, AudioPlayKind::Play);
}

TEST_F(AudioSourceTest, AClipPlayedAtAPointTakesATemporaryObjectThatGoesWhenItEnds) {
  AudioSource::PlayClipAtPoint(tap(), {1, 0, -2});
  GameObject* holder = Find(AudioSource::k_TemporaryObjectName);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform()->position(), Vector3(1, 0, -2));
  EXPECT_TRUE(holder->GetComponent<AudioSource>()->isPlaying());
  // The object is destroyed while the test runs, so holder must not be used afterwards. The Ref
  // can still be asked, and it tests false once its object is gone.
  const Engine::Ref<GameObject> ref(holder);
  Frames(3);
  EXPECT_TRUE(ref) << "still playing after 0.3 s";
  Frames(1);
  EXPECT_FALSE(ref) << "gone in the frame the clip ended";

  // A clip of no length goes in the next frame.
  AudioSource::PlayClipAtPoint(AudioClip::Create("click", 0), {0, 0, 0});
  // The first temporary object is already gone, so the shared name can only find the new one.
  const Engine::Ref<GameObject> second(Find(AudioSource::k_TemporaryObjectName));
  ASSERT_TRUE(second);
  Frames(1);
  EXPECT_FALSE(second);
}

class AudioClipDataTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterAudioTypes();
    // Written before any scene is loaded. Both "pop" and "asset:audio/pop" in the scene data lead
    // to this file.
    WriteText(contentDir() / "assets" / "audio" / "pop.json", R"({"type": "AudioClip", "length": 0.25})");
  }
  // The path must name an existing object, because the result of Find is used without a check.
  AudioSource* SourceAt(const std::string& path) { return Find(path)->GetComponent<AudioSource>(); }
};

TEST_F(AudioClipDataTest, ClipsComeByNameByAssetPathOrInline) {
  Load(R"({"objects": [
    {"name": "ByName", "components": [{"type": "AudioSource", "clip": "pop", "playOnAwake": false}]},
    {"name": "ByPath", "components": [{"type": "AudioSource", "clip": "asset:audio/pop", "playOnAwake": false}]},
    {"name": "Inline", "components": [{"type": "AudioSource", "clip": {"name": "tap", "length": 0.4},
                                       "volume": 0.5, "loop": true}]},
    {"name": "SameInline", "components": [{"type": "AudioSource", "clip": {"name": "tap", "length": 0.4},
                                           "playOnAwake": false, "mute": true}]},
    {"name": "None", "components": [{"type": "AudioSource", "clip": null}]}]})");
  AudioClip* pop = SourceAt("ByName")->clip();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->name(), "pop");
  EXPECT_EQ(pop->length(), 0.25f);
  EXPECT_EQ(SourceAt("ByPath")->clip(), pop) << "one clip, loaded once";
  // Two inline descriptions with the same name and length give one shared clip, not two equal
  // ones.
  EXPECT_EQ(SourceAt("SameInline")->clip(), SourceAt("Inline")->clip());
  EXPECT_EQ(SourceAt("Inline")->clip()->length(), 0.4f);
  EXPECT_EQ(SourceAt("None")->clip(), nullptr);
  EXPECT_TRUE(SourceAt("SameInline")->mute());

  // Only the playOnAwake source with a clip started, at load.
  const auto& plays = runtime().Service<AudioLog>().entries();
  // "Inline" leaves playOnAwake out and starts, so it is on by default. "None" leaves it out too
  // but has no clip, and the other three switch it off.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].source, "Inline");
  EXPECT_EQ(plays[0].volume, 0.5f);
  EXPECT_TRUE(SourceAt("Inline")->isPlaying());
  EXPECT_FALSE(SourceAt("ByName")->isPlaying());
  EXPECT_EQ(AudioClip::Find("pop"), pop);
  EXPECT_EQ(AudioClip::Find("nothing"), nullptr);
}

TEST_F(AudioClipDataTest, BadClipDataIsAnError) {
  // One mistake per row: a name that leads to no clip, a length that contradicts the existing clip
  // of that name, a missing length, an unknown key, and a value that is neither text, object nor
  // null.
  const char* const bad[] = {
      R"({"type": "AudioSource", "clip": "nothing"})",
      R"({"type": "AudioSource", "clip": {"name": "pop", "length": 2}})",  // pop lasts 0.25 s
      R"({"type": "AudioSource", "clip": {"name": "x"}})",
      R"({"type": "AudioSource", "clip": {"name": "x", "length": 1, "loop": true}})",
      R"({"type": "AudioSource", "clip": 3})",
  };
  for (const char* component : bad) {
    // Wraps the component in the smallest scene that holds it, so the component is the only thing
    // that can make Load throw.
    const std::string scene = std::string(R"({"objects": [{"name": "S", "components": [)") + component + "]}]}";
    EXPECT_THROW(Load(scene), Engine::DataError) << component;
  }
}

}  // namespace
