// The download chain against a real loopback server: the four files in order,
// the status texts, what each failing step leaves, and the cache serving a
// later run.
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "TrovaFixture.h"
#include "src/crosspromo/TrovaCacheFile.h"

namespace {

using Fault = LoopbackServer::Fault;
using Strings = std::vector<std::string>;

const Strings k_ChainPaths = {
    "RemoteSettings/Snug.txt",
    "CreativeGroup/Snug_Targeted.txt",
    "CreativeGroup/Snug_MoreGames.txt",
    "AppsData/AppsList.txt",
};

class ChainTest : public TrovaFixture {
 protected:
  Strings FirstRequests(std::size_t count) const {
    Strings all = Requests();
    if (all.size() > count) all.resize(count);
    return all;
  }
  bool CacheFileExists() const { return std::filesystem::exists(dataDir() / Trova::Trova_Ads::k_FileName); }
};

TEST_F(ChainTest, FetchesTheFourFilesInOrderThenCachesThemAndFillsTheLists) {
  Trova::Trova_Settings& client = MakeClient();
  // The status texts as each step is handled, one step a frame.
  Strings statuses = {client.error_ + "|" + client.isInitializing};
  for (int i = 0; i < 40 && client.chainRunning(); ++i) {
    Step();
    const std::string now = client.error_ + "|" + client.isInitializing;
    if (now != statuses.back()) statuses.push_back(now);
  }
  ASSERT_TRUE(client.isInitialized) << client.error_;
  EXPECT_EQ(statuses, (Strings{"|none", "CreativeGroups|none", "CreativeMoreGames|none", "AppsList|true"}));
  EXPECT_EQ(FirstRequests(4), k_ChainPaths);

  EXPECT_EQ(client.targeted_Apps, (Strings{"Shelf_Sort", "Tidy_Tiles", "Garden_Pop"}));  // not the game itself
  EXPECT_EQ(client.moreGames_Apps, (Strings{"Garden_Pop", "Shelf_Sort", "Tidy_Tiles"}));
  EXPECT_EQ(client.newGame, "Shelf_Sort");
  EXPECT_EQ(client.trova_Data_.remoteSettings_Trova.admobGPBanner, "gp-banner-0001");
  EXPECT_EQ(client.trova_Data_.appsList.gameList.size(), 4u);
  ASSERT_NE(client.file_Data_Loaded, nullptr);
  EXPECT_EQ(*client.file_Data_Loaded, client.trova_Data_);
  EXPECT_TRUE(CacheFileExists());
  ASSERT_NE(client.GetRemoteSettings(), nullptr);
  EXPECT_EQ(client.GetRemoteSettings()->creativeGroup, "Snug_Targeted");
  EXPECT_EQ(client.GetRateGameLink(), "https://play.google.com/store/apps/details?id=com.marvane.snug");
}

struct StepFailure {
  const char* path;
  Fault fault;
  const char* error;  // error_ as the chain leaves it
  std::size_t requests;
  bool targetedFilled;
  bool moreGamesFilled;
};

TEST_F(ChainTest, AFailingStepEndsTheChainWithItsStatusTextsAndKeepsWhatEarlierStepsStored) {
  const StepFailure cases[] = {
      {"RemoteSettings/Snug.txt", Fault::NotFound, "Could not download file: AppRemoteSettingsHTTP/1.1 404 Not Found", 1,
       false, false},
      {"RemoteSettings/Snug.txt", Fault::InvalidJson, "AppRemoteSettingsCould not parse config file", 1, false, false},
      {"CreativeGroup/Snug_Targeted.txt", Fault::ServerError,
       "Could not download file: CreativeGroupHTTP/1.1 500 Internal Server Error", 2, false, false},
      {"CreativeGroup/Snug_MoreGames.txt", Fault::NotFound,
       "Could not download file: CreativeMoreGamesHTTP/1.1 404 Not Found", 3, true, false},
      {"CreativeGroup/Snug_MoreGames.txt", Fault::Hang, "Could not download file: CreativeMoreGamesRequest timeout", 3,
       true, false},
      {"AppsData/AppsList.txt", Fault::InvalidJson, "AppsListCould not parse config file", 4, true, true},
      {"AppsData/AppsList.txt", Fault::ShortBody, "Could not download file: AppsList", 4, true,
       true},
  };
  for (const StepFailure& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.error);
    NewRun();
    const std::size_t before = Requests().size();
    server().SetFault(c.path, c.fault);
    Trova::Trova_Settings& client = MakeClient();
    EXPECT_FALSE(RunChain(client));
    StepFor(1.0);  // nothing further is asked for, not even later
    server().SetFault(c.path, Fault::None);

    EXPECT_EQ(client.error_.rfind(c.error, 0), 0u) << client.error_;
    EXPECT_EQ(client.isInitializing, "false");
    EXPECT_FALSE(client.isInitialized);
    EXPECT_TRUE(Logged(client.error_));
    const Strings all = Requests();
    const Strings made(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(made, Strings(k_ChainPaths.begin(), k_ChainPaths.begin() + static_cast<std::ptrdiff_t>(c.requests)));
    EXPECT_EQ(!client.targeted_Apps.empty(), c.targetedFilled);
    EXPECT_EQ(!client.moreGames_Apps.empty(), c.moreGamesFilled);
    EXPECT_FALSE(CacheFileExists());
    EXPECT_EQ(client.GetRemoteSettings(), nullptr);
    EXPECT_TRUE(Logged("Trova SDK not initialize"));
    // Requests for creatives are dropped while the chain has not completed.
    int callbacks = 0;
    client.GetAdDetails(Trova::CreativeType::VideoNative, [&](const Trova::AdDetailsPtr&) { ++callbacks; });
    EXPECT_EQ(client.GetAdDetailsMG(Trova::CreativeType::VideoMoreGames), nullptr);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(client.GetRateGameLink(), "");
  }
}

TEST_F(ChainTest, AGroupNameThatIsNotAPlainNameNeverReachesAnAddress) {
  TempDir folder("snug-trova-server");
  std::filesystem::create_directories(folder / "RemoteSettings");
  UseBaseUrl("file://" + folder.path().string() + "/");
  for (const char* group : {"../AppsData/AppsList", "Main Group", "a%2Fb", "", "."}) {
    SCOPED_TRACE(group);
    std::ofstream(folder / "RemoteSettings/Snug.txt", std::ios::trunc)
        << R"({"creativeGroup": ")" << group << R"(", "moreGamesGroup": "More"})";
    Trova::Trova_Settings& client = MakeClient();
    EXPECT_FALSE(RunChain(client));
    EXPECT_EQ(client.error_, "AppRemoteSettingsCould not parse config file");
    EXPECT_TRUE(Logged("refused the creativeGroup"));
    logs().clear();
  }
}

TEST_F(ChainTest, ACacheFileThatCannotBeWrittenFailsTheLastStep) {
  // A folder where the cache file goes: the rename over it fails.
  std::filesystem::create_directories(dataDir() / Trova::Trova_Ads::k_FileName / "in-the-way");
  Trova::Trova_Settings& client = MakeClient();
  EXPECT_FALSE(RunChain(client));
  EXPECT_EQ(client.error_, "AppsListCould not parse config file");
  EXPECT_EQ(client.isInitializing, "false");
  EXPECT_TRUE(Logged("cannot write the cache file"));
  EXPECT_EQ(client.trova_Data_.appsList.gameList.size(), 4u);  // what the steps stored stays
}

TEST_F(ChainTest, ASecondRunWithTheServerDownServesTheCachedRemoteSettings) {
  Trova::Trova_Settings& first = ReadyClient();
  const Trova::RemoteSettings_Trova fetched = first.trova_Data_.remoteSettings_Trova;

  NewRun();
  server().Stop();
  Trova::Trova_Settings& second = MakeClient();
  EXPECT_FALSE(RunChain(second));
  EXPECT_EQ(second.error_.rfind("Could not download file: AppRemoteSettings", 0), 0u) << second.error_;
  EXPECT_EQ(second.isInitializing, "false");
  const Trova::RemoteSettings_Trova* cached = second.GetRemoteSettings();
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(*cached, fetched);
  EXPECT_FALSE(second.isInitialized);
}

TEST_F(ChainTest, TheGameNameHasItsBlanksReplacedAndAMissingNameAsksForNothing) {
  settings().gameName = "Sky Jump";
  Trova::Trova_Settings& named = MakeClient();
  RunChain(named);
  EXPECT_EQ(Requests(), Strings{"RemoteSettings/Sky_Jump.txt"});

  NewRun();
  settings().gameName = "";
  const std::size_t before = Requests().size();
  Trova::Trova_Settings& nameless = MakeClient();
  StepFor(0.5);
  EXPECT_EQ(Requests().size(), before);
  EXPECT_TRUE(Logged("Game Name Is missing"));
  EXPECT_EQ(nameless.isInitializing, "none");
  EXPECT_FALSE(nameless.isInitialized);
}

TEST_F(ChainTest, EnablingTheClientAgainRunsOneChainAtATime) {
  Trova::Trova_Settings& client = MakeClient();
  client.setEnabled(false);  // the first chain's request is out; its routine stops here
  client.setEnabled(true);
  EXPECT_TRUE(RunChain(client));
  StepFor(0.5);
  Strings chainRequests;
  for (const std::string& path : Requests())
    if (path.find(".txt") != std::string::npos) chainRequests.push_back(path);
  // The given-up first request, then one whole chain.
  Strings expected = {"RemoteSettings/Snug.txt"};
  expected.insert(expected.end(), k_ChainPaths.begin(), k_ChainPaths.end());
  EXPECT_EQ(chainRequests, expected);
  EXPECT_EQ(client.error_, "AppsList");
  EXPECT_EQ(client.isInitializing, "true");
}

}  // namespace
