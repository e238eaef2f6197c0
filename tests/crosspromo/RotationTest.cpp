// Which app is promoted next: the rotation over the targeted apps, kept in the
// preferences store across runs, and what it does with odd lists. The server
// is a file:// folder each test writes, with the app list it needs.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TrovaFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Trova::CreativeType;

struct App {
  std::string name;
  int quantityVideo = 1;
  std::string bundleID = "com.marvane.app";
};

class RotationTest : public TrovaFixture {
 protected:
  // Writes a server whose targeted group lists `targets` and whose app list holds `apps`.
  void WriteServer(const Strings& targets, const std::vector<App>& apps) {
    const std::filesystem::path root = m_Folder.path();
    for (const char* dir : {"RemoteSettings", "CreativeGroup", "AppsData"}) std::filesystem::create_directories(root / dir);
    Write(root / "RemoteSettings/Snug.txt", R"({"creativeGroup": "Targeted", "moreGamesGroup": "More"})");
    nlohmann::json group = {{"appNames_GP", targets}};
    Write(root / "CreativeGroup/Targeted.txt", group.dump());
    Write(root / "CreativeGroup/More.txt", R"({"appNames_GP": []})");
    nlohmann::json list = nlohmann::json::array();
    for (const App& app : apps)
      list.push_back({{"name", app.name}, {"quantityVideo", app.quantityVideo}, {"bundleID", app.bundleID}});
    Write(root / "AppsData/AppsList.txt", nlohmann::json{{"gameList", list}}.dump());
    UseBaseUrl("file://" + root.string() + "/");
  }

  // The app name of each native-video request, "-" for a request with no callback.
  Strings Requests(Trova::Trova_Settings& client, int count) {
    Strings names;
    for (int i = 0; i < count; ++i) {
      std::string got = "-";
      client.GetAdDetails(CreativeType::VideoNative, [&](const Trova::AdDetailsPtr& ad) { got = ad->name; });
      names.push_back(got);
    }
    return names;
  }

  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  TempDir m_Folder{"snug-trova-server"};
};

TEST_F(RotationTest, TargetsTakeTurnsAcrossRequestsAndAcrossRuns) {
  WriteServer({"A", "B", "C"}, {{"A"}, {"B"}, {"C"}});
  EXPECT_EQ(Requests(ReadyClient(), 4), (Strings{"A", "B", "C", "A"}));
  NewRun();
  EXPECT_EQ(Requests(ReadyClient(), 3), (Strings{"B", "C", "A"}));
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("lastNativeVideoLoaded", -1), 1);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("lastTargetADLoaded"));  // the interstitial's own index, untouched
}

struct RotationCase {
  const char* label;
  Strings targets;
  std::vector<App> apps;
  int storedIndex;  // -1: none stored
  Strings expected;
  const char* logged;  // "" when nothing in particular
};

TEST_F(RotationTest, OddListsAndIndexesAreSkippedOrResetNeverCrash) {
  const RotationCase cases[] = {
      {"a stored index of 7 with three targets starts over", {"A", "B", "C"}, {{"A"}, {"B"}, {"C"}}, 7, {"A", "B"}, ""},
      {"a negative stored index starts over", {"A", "B"}, {{"A"}, {"B"}}, -5, {"A", "B"}, ""},
      {"an empty list makes nothing", {}, {{"A"}}, -1, {"-", "-"}, "ad is not valid"},
      {"an app with no creatives is passed over", {"A", "B"}, {{"A", 0}, {"B"}}, -1, {"-", "B", "-"}, ""},
      {"the game's own name is never promoted", {"Snug", "A", "Snug"}, {{"Snug"}, {"A"}}, -1, {"A", "A"}, ""},
      {"a name missing from the app list is skipped and the index moves on",
       {"Ghost", "A"}, {{"A"}}, -1, {"-", "A", "-", "A"}, "no app named \"Ghost\""},
      {"names that are not plain names never reach an address",
       {"../up", "a/b", "%2e%2e", "Sky Jump", "A"}, {{"A"}, {"../up"}}, -1, {"A", "A"}, "refused the app name"},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.label);
    NewRun();
    Engine::PlayerPrefs::DeleteAll();
    if (c.storedIndex != -1) Engine::PlayerPrefs::SetInt("lastNativeVideoLoaded", c.storedIndex);
    WriteServer(c.targets, c.apps);
    Trova::Trova_Settings& client = ReadyClient();
    EXPECT_EQ(Requests(client, static_cast<int>(c.expected.size())), c.expected);
    if (*c.logged != '\0') {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
  // The crash of a missing name, kept in the stored index, would repeat at
  // every launch: a run that starts on that index goes on past it.
  NewRun();
  WriteServer({"Ghost", "A"}, {{"A"}});
  Engine::PlayerPrefs::SetInt("lastNativeVideoLoaded", 0);
  EXPECT_EQ(Requests(ReadyClient(), 2), (Strings{"-", "A"}));
}

TEST_F(RotationTest, StoreIdsThatAreNotPlainNamesGiveNoLink) {
  WriteServer({"A", "B"}, {{"A", 1, "javascript:alert(1)"}, {"B", 1, "com.marvane.b"}});
  Trova::Trova_Settings& client = ReadyClient();
  std::vector<std::string> links;
  for (int i = 0; i < 2; ++i)
    client.GetAdDetails(CreativeType::VideoNative, [&](const Trova::AdDetailsPtr& ad) { links.push_back(ad->appURL); });
  EXPECT_EQ(links, (Strings{"", "https://play.google.com/store/apps/details?id=com.marvane.b"}));
  EXPECT_TRUE(Logged("refused the store id of \"A\""));
  EXPECT_EQ(client.GetNewGameAdLink(), "");  // newGame is A
  client.ShowNewGameAd();
  EXPECT_TRUE(runtime().application().openedUrls.empty());
}

}  // namespace
