// The Utils functions that work on engine objects: muting and restoring the
// sounds around a full-screen ad, positions in a canvas's space, and instances
// of built-in object templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/Utils.h"
#include "FoundationFixture.h"

namespace {

using BrevikSDKSlim::Utils;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float k_Tolerance = 1e-2f;  // screen pixels

void ExpectPoint(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, k_Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, k_Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, k_Tolerance) << what;
}

// ------------------------------------------------------------ sound

class UtilsAudioTest : public FoundationTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::RegisterAudioTypes();
    m_Music = Engine::AudioClip::Create("music", 30.0f);
  }

  // A source on its own object; playing unless told otherwise, a looping clip.
  AudioSource* Source(const std::string& name, bool play = true, bool mute = false, GameObject* parent = nullptr) {
    auto* source = Make(name, parent)->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    source->setLoop(true);
    source->setClip(m_Music);
    source->setMute(mute);
    if (play) source->Play();
    return source;
  }

  static std::vector<AudioSource*> Remembered() {
    std::vector<AudioSource*> out;
    for (const Engine::Ref<AudioSource>& source : Utils::mutedAudioSources()) out.push_back(source.get());
    return out;
  }

 private:
  Engine::AudioClip* m_Music = nullptr;
};

TEST_F(UtilsAudioTest, MuteTakesOnlyPlayingUnmutedSourcesAndTheRestoreLeavesTheOthers) {
  AudioSource* music = Source("Music");
  GameObject* menu = Make("Menu");
  AudioSource* click = Source("Click", true, false, menu);
  AudioSource* ambience = Source("Ambience", true, true);  // muted by the player's sound setting
  AudioSource* idle = Source("Idle", false);
  AudioSource* paused = Source("Paused");
  paused->Pause();
  AudioSource* disabled = Source("Disabled");
  disabled->setEnabled(false);
  AudioSource* late = Source("Late");
  ASSERT_TRUE(music->isPlaying() && click->isPlaying() && ambience->isPlaying() && late->isPlaying());
  ASSERT_FALSE(idle->isPlaying() || paused->isPlaying() || disabled->isPlaying());

  Utils::MuteAllAudioSources();
  // The engine's order: roots in order, each root's subtree.
  EXPECT_EQ(Remembered(), (std::vector<AudioSource*>{music, click, late}));
  for (AudioSource* s : {music, click, late, ambience}) EXPECT_TRUE(s->mute()) << s->gameObject()->name();
  for (AudioSource* s : {idle, paused, disabled}) EXPECT_FALSE(s->mute()) << s->gameObject()->name();

  Utils::UnMuteAllAudioSources();
  for (AudioSource* s : {music, click, late, idle, paused, disabled})
    EXPECT_FALSE(s->mute()) << s->gameObject()->name();
  EXPECT_TRUE(ambience->mute()) << "the player's setting survives the ad";
}

TEST_F(UtilsAudioTest, ASecondMuteWithoutARestoreLeavesTheFirstOnesMuted) {
  AudioSource* first = Source("First");
  Utils::MuteAllAudioSources();
  ASSERT_EQ(Remembered(), std::vector<AudioSource*>{first});

  AudioSource* second = Source("Second");
  Utils::MuteAllAudioSources();
  EXPECT_EQ(Remembered(), std::vector<AudioSource*>{second}) << "the list is replaced, not added to";

  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(second->mute());
  EXPECT_TRUE(first->mute());

  // A mute that finds nothing leaves nothing to restore.
  second->Stop();
  Utils::MuteAllAudioSources();
  EXPECT_TRUE(Remembered().empty());
  Utils::UnMuteAllAudioSources();
  EXPECT_TRUE(first->mute());
}

TEST_F(UtilsAudioTest, TheRestoreSkipsDestroyedSourcesAndKeepsTheList) {
  AudioSource* music = Source("Music");
  AudioSource* jingle = Source("Jingle");
  Utils::MuteAllAudioSources();
  runtime().DestroyImmediate(jingle->gameObject());

  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(music->mute());
  ASSERT_EQ(Utils::mutedAudioSources().size(), 2u) << "the list is never cleared";
  EXPECT_FALSE(Utils::mutedAudioSources()[1]) << "the destroyed source tests absent";

  // The kept list makes a second restore unmute the same sources again.
  music->setMute(true);
  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(music->mute());
}

// ------------------------------------------------------------ canvas space

// Two root canvases over the 1080 x 1920 screen: one of scale 2, and one of
// scale 1 holding a nested canvas 100 x 50 units right of and above the centre.
// (A root canvas scales x and y only, so the nested one sits under scale 1 to
// keep its axes square.)
constexpr const char* k_CanvasScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 2}]},
  {"name": "Overlay", "components": [{"type": "Canvas"}],
   "children": [{"name": "Tilted", "components": [
     {"type": "RectTransform", "anchoredPosition": [100, 50]}, {"type": "Canvas"}]}]}]})";

class UtilsCanvasTest : public FoundationTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::RegisterUiTypes();
    Engine::RegisterCameraTypes();
    Engine::Scene& scene = runtime().CreateScene("UI");
    runtime().InstantiateSceneData(scene, Engine::Json::parse(k_CanvasScene), "canvas test");
    m_Root = scene.FindByPath("Canvas")->GetComponent<Engine::Canvas>();
    m_Tilted = scene.FindByPath("Overlay/Tilted")->GetComponent<Engine::Canvas>();
  }

  // The nested canvas turned 60 degrees about the vertical axis; the expected
  // point is the screen point projected straight onto its plane.
  void Tilt() { m_Tilted->transform()->setLocalRotation(Engine::Euler(Vector3(0, 60, 0))); }
  Vector3 OnTiltedPlane(Vector2 screen) const {
    const Vector3 centre = m_Tilted->transform()->position();
    const float angle = 60.0f * 3.14159265f / 180.0f;
    const Vector3 normal(std::sin(angle), 0, std::cos(angle));
    const Vector3 point(screen.x, screen.y, 0);
    const Vector3 offset = point - centre;
    const float along = offset.x * normal.x + offset.y * normal.y + offset.z * normal.z;
    return point - normal * along;
  }

  Engine::Canvas* m_Root = nullptr;
  Engine::Canvas* m_Tilted = nullptr;
};

TEST_F(UtilsCanvasTest, AScreenPointComesBackInTheCanvasPlaneInWorldSpace) {
  // On the root canvas world space is the screen: the point comes back as it
  // went in, not as the canvas's own units (50, 25).
  ExpectPoint(Utils::ScreenToUISpace(m_Root, Vector2(640, 1010)), Vector3(640, 1010, 0), "root canvas");

  Tilt();
  const Vector2 screen(900, 1300);
  const Vector3 result = Utils::ScreenToUISpace(m_Tilted, screen);
  ExpectPoint(result, OnTiltedPlane(screen), "tilted canvas");
  EXPECT_NEAR(m_Tilted->transform()->InverseTransformPoint(result).z, 0.0f, 1e-4f) << "in the canvas plane";
}

TEST_F(UtilsCanvasTest, AWorldPointGoesThroughTheMainCamera) {
  GameObject* eye = Make("Main Camera");
  eye->setTag(Engine::Camera::k_MainCameraTag);
  eye->transform()->setPosition(Vector3(0, 0, -10));
  eye->AddComponent<Engine::Camera>();  // 60 degrees of vertical view, looking along +z

  // At depth 10 the half height of the view, 960 pixels, spans 10 * tan(30) units.
  const float pixelsPerUnit = 960.0f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  const Vector2 screen(540 + 1 * pixelsPerUnit, 960 + 2 * pixelsPerUnit);
  ExpectPoint(Utils::WorldToUISpace(m_Root, Vector3(1, 2, 0)), Vector3(screen.x, screen.y, 0), "root canvas");
  Tilt();
  ExpectPoint(Utils::WorldToUISpace(m_Tilted, Vector3(1, 2, 0)), OnTiltedPlane(screen), "tilted canvas");
}

TEST_F(UtilsCanvasTest, MissingCameraOrCanvasIsAnError) {
  EXPECT_THROW(Utils::WorldToUISpace(m_Root, Vector3(0, 0, 0)), std::logic_error);
  EXPECT_THROW(Utils::ScreenToUISpace(nullptr, Vector2(0, 0)), std::invalid_argument);
}

// ------------------------------------------------------------ built-in templates

class UtilsResourcesTest : public FoundationTest::EngineFixture {
 protected:
  void Write(const std::filesystem::path& relative, const std::string& text) {
    const std::filesystem::path file = folder() / "content" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static BrevikSDKSlim::ResourcesObject Named(const std::string& path) {
    BrevikSDKSlim::ResourcesObject object;
    object.m_FullPath = "ignored/" + path;
    object.setPath(path);
    return object;
  }
  std::size_t RootCount() { return runtime().activeScene().roots().size(); }
};

TEST_F(UtilsResourcesTest, ATemplateIsReadFromTheAssetsAndInstantiatedEachTime) {
  Write("assets/ui/Badge.json", R"({"name": "Badge", "transform": {"position": [1, 2, 3]},
    "children": [{"name": "Star"}]})");
  Make("Existing");

  GameObject* first = Utils::InstantiateResourcesObject(Named("ui/Badge"));
  GameObject* second = Utils::InstantiateResourcesObject(Named("ui/Badge"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "Badge(Clone)");
  EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
  EXPECT_NE(first->transform()->Find("Star"), nullptr);
  ASSERT_EQ(RootCount(), 3u);
  EXPECT_EQ(runtime().activeScene().roots()[1].get(), first);
  EXPECT_EQ(runtime().activeScene().roots()[2].get(), second);
}

TEST_F(UtilsResourcesTest, APathThatNamesNoResourceIsAClearError) {
  // Files exist outside the assets folder, so only the path rule keeps them out.
  Write("outside.json", R"({"name": "Outside"})");
  Write("assets/ui/Badge.json", R"({"name": "Badge"})");
  const std::string absolute = (folder() / "content" / "outside").string();
  const std::vector<std::string> paths = {"", "ui/Missing", "ui/Badge.json", "../outside", "ui/../../outside", absolute};
  for (const std::string& path : paths) {
    try {
      Utils::InstantiateResourcesObject(Named(path));
      ADD_FAILURE() << "no error for \"" << path << "\"";
    } catch (const BrevikSDKSlim::MissingResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(RootCount(), 0u);
}

TEST_F(UtilsResourcesTest, AFileThatHoldsNoTemplateIsADataError) {
  Write("assets/bad/Broken.json", R"({"name": "Broken", )");
  Write("assets/bad/List.json", R"([{"name": "A"}])");
  Write("assets/bad/UnknownType.json", R"({"name": "Odd", "components": [{"type": "No.Such.Type"}]})");
  for (const char* path : {"bad/Broken", "bad/List", "bad/UnknownType"})
    EXPECT_THROW(Utils::InstantiateResourcesObject(Named(path)), Engine::DataError) << path;
  EXPECT_EQ(RootCount(), 0u);
}

}  // namespace
