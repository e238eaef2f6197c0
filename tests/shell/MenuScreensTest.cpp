// The menu manager's bookkeeping: screens registered by class name (inactive
// and nested ones too, the first of a class winning), the open and close
// chains and the list of open screens, a screen opened twice, the reset of
// every screen on a game reset, the list tools, and what happens without a
// registered list or once the manager is disabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/MenuScreensRefs.h"

namespace MenuScreensTests {

using BrevikSDKSlim::MenuManagerBase;
using BrevikSDKSlim::MenuScreenBase;

// A screen that counts its enable hooks and notes whether it was already
// listed as open while its enable hook ran.
class CountingScreen : public MenuScreenBase {
 public:
  int enables = 0;
  bool listedDuringEnable = false;
  void OnEnable() override {
    MenuScreenBase::OnEnable();
    ++enables;
    listedDuringEnable = std::find(Manager().OpenedScreens.begin(), Manager().OpenedScreens.end(),
                                   gameObject()->name()) != Manager().OpenedScreens.end();
  }
  static MenuManagerBase& Manager() { return MenuManagerBase::Instance(); }
};
class Screen_Alpha : public CountingScreen {};
class Screen_Beta : public CountingScreen {};
class Screen_Gamma : public CountingScreen {};

}  // namespace MenuScreensTests

namespace {

using namespace MenuScreensTests;
using BrevikSDKSlim::GameManagerBase;
using BrevikSDKSlim::MenuScreensRefs;
using Engine::Json;
using Strings = std::vector<std::string>;

// Under "Screens": "Welcome" (Alpha, shown after resets), "Results" (Beta,
// hidden), "Plain" (no screen), "Group/Hidden" (Gamma, nested and hidden) and
// "SecondBeta" (a second Beta).
Json ScreensObject() {
  return Json::parse(R"({"name": "Screens", "components": [{"type": "BrevikSDKSlim.MenuScreensRefs"}], "children": [
    {"name": "Welcome", "components": [{"type": "Test.Screen_Alpha", "HideOnReset": false}]},
    {"name": "Results", "active": false, "components": [{"type": "Test.Screen_Beta"}]},
    {"name": "Plain"},
    {"name": "Group", "children": [
      {"name": "Hidden", "active": false, "components": [{"type": "Test.Screen_Gamma"}]}]},
    {"name": "SecondBeta", "active": false, "components": [{"type": "Test.Screen_Beta"}]}]})");
}
Json ManagerObject() { return Json::parse(R"({"name": "MenuManager", "components": [{"type": "BrevikSDKSlim.MenuManager"}]})"); }

class MenuScreensTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    auto& r = Engine::Registry::Get();
    r.Component<Screen_Alpha>("Test.Screen_Alpha");
    r.Component<Screen_Beta>("Test.Screen_Beta");
    r.Component<Screen_Gamma>("Test.Screen_Gamma");
  }

  void Load(bool managerFirst = true) {
    Json scene;
    scene["objects"] = managerFirst ? Json::array({ManagerObject(), ScreensObject()})
                                    : Json::array({ScreensObject(), ManagerObject()});
    runtime().InstantiateSceneData(runtime().CreateScene("Menus"), scene, "menu test scene");
    Step();
  }

  static MenuManagerBase& Manager() { return MenuManagerBase::Instance(); }
  Engine::GameObject* Object(const std::string& path) { return runtime().activeScene().FindByPath(path); }
  template <class T>
  T& ScreenAt(const std::string& path) {
    return *Object(path)->GetComponent<T>();
  }
  Screen_Beta& Results() { return ScreenAt<Screen_Beta>("Screens/Results"); }
  static bool Shown(const MenuScreenBase& screen) { return screen.gameObject()->activeSelf(); }
};

// ---------------------------------------------------------------- registration

TEST_F(MenuScreensTest, ScreensAreRegisteredByClassNameInHierarchyOrderFirstOfAClassWinning) {
  Load();
  const MenuScreensRefs* refs = Manager().menuScreensRefs();
  ASSERT_NE(refs, nullptr);
  Strings names;
  for (const auto& [name, screen] : refs->MenuScreenList()) names.push_back(name + "@" + screen->gameObject()->name());
  EXPECT_EQ(names, (Strings{"Screen_Alpha@Welcome", "Screen_Beta@Results", "Screen_Gamma@Hidden"}));
  EXPECT_EQ(Manager().GetMenuScreen<Screen_Beta>(), &Results());
  EXPECT_EQ(Manager().GetMenuScreen<Screen_Gamma>(), &ScreenAt<Screen_Gamma>("Screens/Group/Hidden"));

  // The nested, inactive screen opens by name; the second Beta is never reached.
  Manager().OpenMenuScreen("Screen_Gamma");
  Manager().OpenMenuScreen("Screen_Beta");
  EXPECT_TRUE(Object("Screens/Group/Hidden")->activeInHierarchy());
  EXPECT_TRUE(Shown(Results()));
  EXPECT_FALSE(Object("Screens/SecondBeta")->activeSelf());
  EXPECT_EQ(Manager().OpenedScreens, (Strings{"Hidden", "Results"}));
}

TEST_F(MenuScreensTest, RegistrationDoesNotDependOnWhetherTheManagerComesFirstInTheScene) {
  for (const bool managerFirst : {true, false}) {
    SCOPED_TRACE(managerFirst ? "manager first" : "screens first");
    Restart();
    Load(managerFirst);
    Manager().OpenMenuScreen("Screen_Beta");
    EXPECT_TRUE(Shown(Results()));
    EXPECT_TRUE(Manager().IsScreenOpened("Screen_Beta"));
    std::vector<MenuManagerBase*> managers;
    runtime().FindObjectsOfType(managers, true);
    EXPECT_EQ(managers.size(), 1u);
  }
}

TEST_F(MenuScreensTest, UnknownNamesAndCallsBeforeRegistrationDoNothing) {
  // No screen list yet: nothing opens, nothing is open, nothing is found.
  Manager().OpenMenuScreen("Screen_Beta");
  Manager().CloseMenuScreen("Screen_Beta");
  Manager().CloseAll();
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Beta"));
  EXPECT_EQ(Manager().GetMenuScreen<Screen_Beta>(), nullptr);
  EXPECT_TRUE(Manager().OpenedScreens.empty());

  Restart();
  Load();
  Manager().OpenMenuScreen("Screen_Nowhere");
  Manager().CloseMenuScreen("Screen_Nowhere");
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Nowhere"));
  EXPECT_TRUE(Manager().OpenedScreens.empty());
  EXPECT_FALSE(Shown(Results()));
}

// ---------------------------------------------------------------- open and close

TEST_F(MenuScreensTest, OpenShowsTheScreenBeforeListingItAndCloseHidesAndUnlists) {
  Load();
  Manager().OpenMenuScreen("Screen_Beta");
  EXPECT_EQ(Results().enables, 1);
  EXPECT_FALSE(Results().listedDuringEnable);  // shown first, listed after
  EXPECT_TRUE(Manager().IsScreenOpened("Screen_Beta"));

  Manager().CloseMenuScreen("Screen_Beta");
  EXPECT_FALSE(Shown(Results()));
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Beta"));

  // A screen closing itself goes through the same chain.
  Results().Open();
  Results().Close();
  EXPECT_TRUE(Manager().OpenedScreens.empty());
}

TEST_F(MenuScreensTest, AScreenOpenedTwiceIsListedOnceAndOneCloseUnlistsIt) {
  Load();
  Manager().OpenMenuScreen("Screen_Beta");
  Manager().OpenMenuScreen("Screen_Beta");
  EXPECT_EQ(Results().enables, 1);
  EXPECT_EQ(Manager().OpenedScreens, (Strings{"Results"}));

  Manager().CloseMenuScreen("Screen_Beta");
  EXPECT_FALSE(Shown(Results()));
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Beta"));
  EXPECT_TRUE(Manager().OpenedScreens.empty());
}

TEST_F(MenuScreensTest, CloseAllClosesEveryRegisteredScreen) {
  Load();
  Manager().OpenMenuScreen("Screen_Beta");
  Manager().OpenMenuScreen("Screen_Gamma");
  Manager().CloseAll();
  EXPECT_FALSE(Shown(ScreenAt<Screen_Alpha>("Screens/Welcome")));
  EXPECT_FALSE(Shown(Results()));
  EXPECT_FALSE(Object("Screens/Group/Hidden")->activeSelf());
  EXPECT_TRUE(Manager().OpenedScreens.empty());
}

// ---------------------------------------------------------------- reset

TEST_F(MenuScreensTest, AGameResetEmptiesTheListAndReturnsEveryScreenToItsResetVisibility) {
  Load();
  Manager().OpenMenuScreen("Screen_Beta");
  Manager().OpenMenuScreen("Screen_Gamma");
  Manager().CloseMenuScreen("Screen_Alpha");
  ASSERT_FALSE(Shown(ScreenAt<Screen_Alpha>("Screens/Welcome")));

  GameManagerBase::OnGameReset.Raise();
  EXPECT_TRUE(Manager().OpenedScreens.empty());
  EXPECT_TRUE(Shown(ScreenAt<Screen_Alpha>("Screens/Welcome")));
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Alpha"));  // shown by the reset, not opened
  EXPECT_FALSE(Shown(Results()));
  EXPECT_FALSE(Object("Screens/Group/Hidden")->activeSelf());
  // The unregistered second Beta is left as it was.
  EXPECT_FALSE(Object("Screens/SecondBeta")->activeSelf());
}

TEST_F(MenuScreensTest, ADisabledManagerNoLongerResetsAndAGoneListCountsAsUnregistered) {
  Load();
  Manager().OpenMenuScreen("Screen_Beta");
  Manager().setEnabled(false);
  GameManagerBase::OnGameReset.Raise();
  EXPECT_EQ(Manager().OpenedScreens, (Strings{"Results"}));
  EXPECT_TRUE(Shown(Results()));

  Manager().setEnabled(true);
  runtime().Destroy(Object("Screens"));
  Step();
  EXPECT_EQ(Manager().menuScreensRefs(), nullptr);
  Manager().OpenMenuScreen("Screen_Beta");
  EXPECT_FALSE(Manager().IsScreenOpened("Screen_Beta"));
  GameManagerBase::OnGameReset.Raise();  // no screens to reset, the list still empties
  EXPECT_TRUE(Manager().OpenedScreens.empty());
}

// ---------------------------------------------------------------- list tools

TEST_F(MenuScreensTest, ReloadListsEachDirectChildsScreenAndHideAllHidesThem) {
  Load();
  MenuScreensRefs& refs = *Object("Screens")->GetComponent<MenuScreensRefs>();
  refs.reloadScreensList();
  Strings listed;
  for (const auto& screen : refs.ScreensList) listed.push_back(screen ? screen->gameObject()->name() : "-");
  EXPECT_EQ(listed, (Strings{"Welcome", "Results", "-", "-", "SecondBeta"}));

  Manager().OpenMenuScreen("Screen_Beta");
  refs.HideAllScreens();
  EXPECT_FALSE(Shown(ScreenAt<Screen_Alpha>("Screens/Welcome")));
  EXPECT_FALSE(Shown(Results()));
}

}  // namespace
