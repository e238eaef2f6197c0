// Application notifications and requests: links, pause and focus, quitting,
// and the preferences saved on the way.
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using namespace CoreTest;
using Engine::Application;
using Strings = std::vector<std::string>;

// P stands before Q in the scene, and the expected call lists below depend on that order. The
// calls made by loading and by the first frame are dropped before a test begins.
class ApplicationTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The few short frames run here never add up to a physics step of 1000 s, so no fixed-step
    // calls mix into the expected lists.
    runtime().time().fixedDeltaTime = 1000.0f;
    Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe"}]},
                         {"name": "Q", "components": [{"type": "Test.Probe"}]}]})");
    Step();
    TakeCalls();
  }

  // What a fresh reader finds in the store's main file alone, without its
  // journal: only what a save has put there.
  int SavedInt(const std::string& key) {
    TempDir copy{"snug-core-prefs-copy"};
    std::filesystem::copy_file(dataDir() / "prefs.sqlite", copy / "prefs.sqlite");
    Engine::PrefsStore reader(copy / "prefs.sqlite", [](const std::string&) {});
    // A key that was never saved reads as -1, which differs from every value the tests store.
    return reader.GetInt(key, -1);
  }
};

// The first and third links are equal, so a list that dropped duplicates or sorted its entries
// would fail.
TEST_F(ApplicationTest, OpenURLRecordsEveryLinkInOrder) {
  Application::OpenURL("https://example.org/b");
  Application::OpenURL("market://details?id=a");
  Application::OpenURL("https://example.org/b");
  EXPECT_EQ(runtime().application().openedUrls,
            (Strings{"https://example.org/b", "market://details?id=a", "https://example.org/b"}));
}

TEST_F(ApplicationTest, PauseAndFocusReachTheRunningBehaviours) {
  // A listener may remove itself on the notification.
  When("P", "OnApplicationPause(true)", [](Probe& self) { Engine::DestroyImmediate(self.gameObject()); });
  // P destroys itself in the middle of this notification. Its OnDisable and OnDestroy are recorded
  // at once, and Q, next in line, must still get the pause; afterwards only Q is left to hear
  // anything.
  runtime().SendApplicationPause(true);
  EXPECT_TRUE(runtime().application().isPaused);
  runtime().SendApplicationPause(false);
  EXPECT_FALSE(runtime().application().isPaused);
  runtime().SendApplicationFocus(false);
  EXPECT_FALSE(runtime().application().isFocused);
  runtime().SendApplicationFocus(true);
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnApplicationPause(true)", "P.OnDisable", "P.OnDestroy", "Q.OnApplicationPause(true)",
                                  "Q.OnApplicationPause(false)", "Q.OnApplicationFocus(false)",
                                  "Q.OnApplicationFocus(true)"}));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(ApplicationTest, QuitOutsideAFrameNotifiesOnceAtOnceAndStopsTheRun) {
  // With no frame running there is no frame end to wait for, so both behaviours have been told by
  // the time the call returns.
  runtime().RequestQuit();
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnApplicationQuit", "Q.OnApplicationQuit"}));
  EXPECT_TRUE(runtime().quitRequested());
  runtime().RequestQuit();
  Application::Quit();
  const auto frames = Engine::Time::frameCount();
  runtime().Run(5);
  EXPECT_EQ(Engine::Time::frameCount(), frames);
  // TakeCalls has already emptied the record, so zero here means the two later requests sent no
  // second notification.
  EXPECT_EQ(CountOf("P.OnApplicationQuit"), 0);
}

TEST_F(ApplicationTest, QuitInsideAFrameNotifiesOnceAtTheFramesEnd) {
  When("P", "Update", [](Probe&) {
    Application::Quit();
    Application::Quit();
    // This entry comes before P.OnApplicationQuit in the list below, which shows that Quit
    // returned without notifying anyone.
    Record("P.quit requested");
  });
  // Destroy takes effect late in the frame but ahead of the quit notification, so Q gets OnDisable
  // and OnDestroy and no OnApplicationQuit.
  When("Q", "Update", [](Probe& self) { Engine::Destroy(self.gameObject()); });
  const auto frames = Engine::Time::frameCount();
  runtime().Run(5);
  // Five frames were asked for, but the run ends after the one in which the quit was requested.
  EXPECT_EQ(Engine::Time::frameCount(), frames + 1);
  EXPECT_EQ(TakeCalls(), (Strings{"P.Update", "P.quit requested", "Q.Update", "P.LateUpdate", "Q.OnDisable",
                                  "Q.OnDestroy", "P.OnApplicationQuit"}));
}

struct SaveCase {
  // Also used as the GoogleTest name of the case, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(Engine::Runtime&)> send;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveOnTheWayOutTest : public ApplicationTest, public ::testing::WithParamInterface<SaveCase> {};

// Nothing here asks for a save: between the SetInt calls and the read there is only the
// notification under test.
TEST_P(SaveOnTheWayOutTest, SavesThePreferences) {
  runtime().prefs().SetInt("Coins", 12);
  runtime().prefs().SetInt("Level", 3);
  GetParam().send(runtime());
  EXPECT_EQ(SavedInt("Coins"), 12);
  EXPECT_EQ(SavedInt("Level"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, SaveOnTheWayOutTest,
    ::testing::Values(SaveCase{"QuitOutsideAFrame", [](Engine::Runtime& r) { r.RequestQuit(); }},
                      SaveCase{"QuitInsideAFrame",
                               [](Engine::Runtime& r) {
                                 When("P", "Update", [](Probe&) { Application::Quit(); });
                                 // The quit is carried out at the end of the frame, so this case
                                 // has to step one whole frame for the save to happen.
                                 r.Step(0.05);
                               }},
                      SaveCase{"Pause", [](Engine::Runtime& r) { r.SendApplicationPause(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
