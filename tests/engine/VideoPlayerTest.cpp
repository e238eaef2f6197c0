// The headless video player: the header numbers of the shipped creatives,
// files that are not (whole) MP4s, the three kinds of source, and playback
// against the clock with and without skipping frames.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LoopbackServer.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/media/Mp4Header.h"
#include "engine/media/VideoPlayer.h"

namespace {

const std::filesystem::path k_Creatives = std::filesystem::path(SNUG_CONTENT_DIR) / "crosspromo";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class VideoPlayerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    runtime().setWaitForWorkers(true);
  }
  Engine::VideoPlayer& MakePlayer(const std::string& url) {
    auto* player = Engine::GameObject::Create("Video")->AddComponent<Engine::VideoPlayer>();
    player->setUrl(url);
    player->prepareCompleted += Engine::Delegate<Engine::VideoPlayer*>([this](Engine::VideoPlayer*) { ++m_Prepared; });
    player->loopPointReached += Engine::Delegate<Engine::VideoPlayer*>([this](Engine::VideoPlayer*) { ++m_Ends; });
    player->errorReceived +=
        Engine::Delegate<Engine::VideoPlayer*, const std::string&>([this](Engine::VideoPlayer*, const std::string&) { ++m_Errors; });
    return *player;
  }
  // Steps until prepared or failed, at most 30 frames.
  void AwaitPrepare(Engine::VideoPlayer& player) {
    for (int i = 0; i < 30 && !player.isPrepared() && m_Errors == 0; ++i) Step();
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = m_Files.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  int m_Prepared = 0, m_Ends = 0, m_Errors = 0;
  TempDir m_Files{"snug-video"};
};

// ffprobe of each of these: r_frame_rate=10/1, duration=1.000000, nb_read_frames=10.
TEST_F(VideoPlayerTest, ShippedCreativesReadAsFfprobeReadsThem) {
  int files = 0;
  for (const char* kind : {"VideoInterstitial", "VideoMoreGames", "VideoNative"}) {
    for (const auto& entry : std::filesystem::directory_iterator(k_Creatives / kind)) {
      SCOPED_TRACE(entry.path().string());
      std::string error;
      const auto fromFile = Engine::ReadMp4Header(entry.path(), error);
      ASSERT_TRUE(fromFile) << error;
      EXPECT_DOUBLE_EQ(fromFile->durationSeconds, 1.0);
      EXPECT_EQ(fromFile->frameCount, 10u);
      EXPECT_DOUBLE_EQ(fromFile->frameRate, 10.0);
      const auto fromBytes = Engine::ParseMp4Header(ReadAll(entry.path()), error);
      ASSERT_TRUE(fromBytes) << error;
      EXPECT_EQ(fromBytes->frameCount, fromFile->frameCount);
      EXPECT_GT(fromFile->width, 0);
      ++files;
    }
  }
  EXPECT_EQ(files, 12);
}

TEST_F(VideoPlayerTest, TruncatedOrForeignFilesNeverPrepare) {
  const std::string whole = ReadAll(k_Creatives / "VideoNative" / "Tidy_Tiles.mp4");
  const std::size_t moovAt = whole.find("moov") - 4;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"ftyp only", whole.substr(0, 32)},
      {"cut inside moov", whole.substr(0, moovAt + 200)},
      {"cut inside mdat", whole.substr(0, whole.size() - 100)},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"an image", ReadAll(k_Creatives / "IconS" / "Tidy_Tiles.jpg")},
      {"moov renamed", [&] { std::string b = whole; b.replace(moovAt + 4, 4, "moox"); return b; }()},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(Engine::ParseMp4Header(bytes, error));
    EXPECT_FALSE(error.empty());
    const std::filesystem::path file = Write("clip.mp4", bytes);
    EXPECT_FALSE(Engine::ReadMp4Header(file, error));

    m_Errors = m_Prepared = 0;
    Engine::VideoPlayer& player = MakePlayer(file.string());
    player.Play();
    StepFor(0.5);
    EXPECT_EQ(m_Errors, 1);
    EXPECT_EQ(m_Prepared, 0);
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.frameCount(), 0u);
    EXPECT_FALSE(player.lastError().empty());
  }
}

TEST_F(VideoPlayerTest, PreparesFromAPathAFileAddressAndHttp) {
  LoopbackServer server(k_Creatives);
  const std::filesystem::path clip = k_Creatives / "VideoMoreGames" / "Shelf_Sort.mp4";
  const std::string sources[] = {
      clip.string(),
      "file://" + std::filesystem::absolute(clip).string(),
      server.BaseUrl() + "VideoMoreGames/Shelf_Sort.mp4",
  };
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    m_Prepared = m_Errors = 0;
    Engine::VideoPlayer& player = MakePlayer(source);
    player.Prepare();
    EXPECT_FALSE(player.isPrepared());  // told in a later frame
    AwaitPrepare(player);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_EQ(player.frameCount(), 10u);
    ASSERT_NE(player.targetTexture(), nullptr);
    player.Prepare();  // asked again: told again, in the next frame
    Step();
    EXPECT_EQ(m_Prepared, 2);
  }
  m_Errors = 0;
  Engine::VideoPlayer& missing = MakePlayer(server.BaseUrl() + "VideoMoreGames/Nowhere.mp4");
  missing.Prepare();
  AwaitPrepare(missing);
  EXPECT_EQ(m_Errors, 1);
  EXPECT_FALSE(missing.isPrepared());
}

TEST_F(VideoPlayerTest, PlaysWithTheClockAndTellsTheEndOnce) {
  Engine::VideoPlayer& player = MakePlayer((k_Creatives / "VideoNative" / "Garden_Pop.mp4").string());
  player.Play();  // prepares first
  AwaitPrepare(player);
  ASSERT_TRUE(player.isPrepared());
  Step();
  EXPECT_TRUE(player.isPlaying());
  StepFor(0.5, 0.05);
  EXPECT_EQ(player.frame(), 5);
  StepFor(0.6, 0.05);
  EXPECT_EQ(m_Ends, 1);
  EXPECT_FALSE(player.isPlaying());
  StepFor(1);
  EXPECT_EQ(m_Ends, 1);

  // Looping: the end is told at each pass.
  player.setIsLooping(true);
  player.Stop();
  EXPECT_EQ(player.frame(), 0);
  player.Play();
  StepFor(2.55, 0.05);
  EXPECT_EQ(m_Ends, 3);
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(VideoPlayerTest, WithoutSkipOnDropEveryFrameIsShown) {
  Engine::VideoPlayer& skipping = MakePlayer((k_Creatives / "VideoNative" / "Garden_Pop.mp4").string());
  Engine::VideoPlayer& every = MakePlayer((k_Creatives / "VideoNative" / "Tidy_Tiles.mp4").string());
  every.setSkipOnDrop(false);
  skipping.Play();
  every.Play();
  AwaitPrepare(every);
  Step();
  // A slow clock: 0.3 s a frame is three video frames a step.
  Step(0.3);
  EXPECT_EQ(skipping.frame(), 3);
  EXPECT_EQ(every.frame(), 1);
  Step(0.3);
  EXPECT_EQ(skipping.frame(), 6);
  EXPECT_EQ(every.frame(), 2);
}

}  // namespace
