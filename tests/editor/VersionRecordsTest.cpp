// The version records: the difference report with its texts and colours, the
// files' round trip, malformed files, the installed-version table and the
// copy of the kit's record over the project's.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "EditorTestKit.h"
#include "src/editor/EditorErrors.h"
#include "src/editor/VersionRecords.h"
#include "src/editor/VersionsDiffEditor.h"
#include "src/foundation/Utils.h"

using namespace BrevikSDKSlim;
using namespace EditorTestKit;
namespace fs = std::filesystem;

namespace {

const Engine::Color k_Green{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color k_Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

TEST(VersionsDiffTest, StatusTable) {
  const VersionsList kit{{{"MaxSdk", "12.1.0"}, {"GameAnalytics", "7.8.1"}, {"AppsFlyer", "6.12.2"}}};
  struct Case {
    const char* what;
    VersionsList project;
    const char* status;
  };
  // Each name in the status is followed by " | ", the last one included, so the expected texts end
  // in a separator. An empty status means the records agree.
  const Case cases[] = {
      {"no project record", {}, "SDK Sync Needed: can't find versions json in project folder"},
      {"identical", kit, ""},
      {"identical, another order", {{{"AppsFlyer", "6.12.2"}, {"MaxSdk", "12.1.0"}, {"GameAnalytics", "7.8.1"}}}, ""},
      {"one differs",
       {{{"MaxSdk", "11.9.0"}, {"GameAnalytics", "7.8.1"}, {"AppsFlyer", "6.12.2"}}},
       "SDK Sync Needed: MaxSdk | "},
      // In the kit's order, whatever the project's.
      {"two differ",
       {{{"AppsFlyer", "6.0.0"}, {"GameAnalytics", "7.8.1"}, {"MaxSdk", "11.9.0"}}},
       "SDK Sync Needed: MaxSdk | AppsFlyer | "},
      {"a kit entry missing from the project",
       {{{"MaxSdk", "12.1.0"}, {"GameAnalytics", "7.8.1"}}},
       "SDK Sync Needed: AppsFlyer | "},
      {"first project entry of a name counts",
       {{{"MaxSdk", "1.0"}, {"MaxSdk", "12.1.0"}, {"GameAnalytics", "7.8.1"}, {"AppsFlyer", "6.12.2"}}},
       "SDK Sync Needed: MaxSdk | "},
      {"project extras are not the kit's business",
       {{{"MaxSdk", "12.1.0"}, {"GameAnalytics", "7.8.1"}, {"AppsFlyer", "6.12.2"}, {"Facebook", "1"}}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each row, so nothing carries over from the row before.
    VersionsDiffEditor diff;
    diff.VersionsSDK.VersionsList = kit;
    diff.VersionsProject.VersionsList = c.project;
    EXPECT_EQ(diff.VersionsDiffStatus(), c.status);
    // The status text decides the other two results: an empty one must go with no difference and
    // green, any other with a difference and yellow.
    const bool same = std::string(c.status).empty();
    EXPECT_EQ(diff.IsDiffExists(), !same);
    EXPECT_EQ(diff.GetDiffStatusColor(), same ? k_Green : k_Yellow);
  }
}

// Points a record at the sample project's own versions file, so loads and saves work on the
// temporary copy.
class VersionFilesTest : public ::testing::Test {
 protected:
  SampleProject project;
  VersionsData data{false};
  void SetUp() override {
    data.ProjectFolder = project.Root();
    // Relative to ProjectFolder, which is the folder above Assets, so the path has to start with
    // "Assets/".
    data.m_JsonFilePath = "Assets/BrevikSDKSlim/Versions/ProjectVersions.json";
  }
};

TEST_F(VersionFilesTest, LoadAndSaveRoundTrip) {
  data.LoadFromJson();
  EXPECT_EQ(data.VersionsList, (VersionsList{{{"MaxSdk", "11.9.0"}, {"GameAnalytics", "7.8.1"}}}));
  // The fixture is in the form the tools write, so a save gives it back.
  const std::string original = ReadBytes(data.JsonFile());
  data.SaveToJson();
  EXPECT_EQ(ReadBytes(data.JsonFile()), original);

  // Quotes and a letter outside ASCII must survive both the writing and the reading.
  data.VersionsList.Versions.push_back({"Trova", "2.0 \"beta\" ü"});
  data.SaveToJson();
  // A second object reads the file, so the comparison can't be met by the list still held in
  // memory.
  VersionsData again(false);
  again.ProjectFolder = data.ProjectFolder;
  again.m_JsonFilePath = data.m_JsonFilePath;
  again.LoadFromJson();
  EXPECT_EQ(again.VersionsList, data.VersionsList);
}

// A load either replaces the whole list or leaves it alone. The last text breaks off after a
// complete entry, and even that entry must not be taken over.
TEST_F(VersionFilesTest, AMalformedFileKeepsTheCurrentListAndSaysSo) {
  const VersionsList current{{{"MaxSdk", "1.0"}}};
  const char* texts[] = {
      "",
      "not json",
      "[]",
      "{\"Versions\": 3}",
      "{\"Versions\": [1]}",
      "{\"Versions\": [{\"Name\": 5, \"Version\": \"1\"}]}",
      "{\"Versions\": [{\"Name\": \"MaxSdk\", \"Version\": \"1\"}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    WriteBytes(data.JsonFile(), text);
    // Set again for every text, so a failure in one row doesn't spoil the rows after it.
    data.VersionsList = current;
    try {
      data.LoadFromJson();
      // Records the failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const EditorStepError& e) {
      EXPECT_NE(std::string(e.what()).find("ProjectVersions.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(data.VersionsList, current);
  }
  fs::remove(data.JsonFile());
  EXPECT_THROW(data.LoadFromJson(), EditorStepError);
  EXPECT_EQ(data.VersionsList, current);
}

// Absent keys are allowed, unlike keys of the wrong type: an entry without a name or version gets
// empty text, and a file without "Versions" gives an empty list.
TEST_F(VersionFilesTest, MissingKeysReadAsEmpty) {
  WriteBytes(data.JsonFile(), "{\"Versions\": [{\"Name\": \"MaxSdk\"}, {}]}");
  data.LoadFromJson();
  EXPECT_EQ(data.VersionsList, (VersionsList{{{"MaxSdk", ""}, {"", ""}}}));
  WriteBytes(data.JsonFile(), "{}");
  // The list holds two entries from the load before, so finding it empty shows that a load
  // replaces the list and doesn't add to it.
  data.LoadFromJson();
  EXPECT_TRUE(data.VersionsList.Versions.empty());
}

TEST_F(VersionFilesTest, AFailedSaveIsReportedAndWritesNothing) {
  data.m_JsonFilePath = "Assets/NoSuchFolder/ProjectVersions.json";
  data.VersionsList = VersionsList{{{"MaxSdk", "1.0"}}};
  EXPECT_THROW(data.SaveToJson(), EditorStepError);
  // A save doesn't create the missing folder.
  EXPECT_FALSE(fs::exists(project.Data() / "NoSuchFolder"));
}

TEST(SdkVersionTableTest, UpdateTakesInstalledVersionsAndKeepsTheRest) {
  VersionsData data(true);
  data.VersionsList = VersionsList{{{"MaxSdk", "1.0"}, {"Unknown", "3"}, {"AppsFlyer", "6.0"}, {"Facebook", "9"}}};
  const std::map<std::string, std::string> installed{{"MaxSdk", "12.1.0"}, {"AppsFlyer", "6.0"}};
  // An empty result means "not installed", and such an entry keeps the version it has, like
  // Unknown and Facebook here.
  const int changed = data.UpdateVersions([&](const std::string& label) {
    const auto it = installed.find(label);
    return it == installed.end() ? std::string() : it->second;
  });
  // AppsFlyer is installed too, but at the version already recorded, so only MaxSdk counts as
  // changed.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(data.VersionsList,
            (VersionsList{{{"MaxSdk", "12.1.0"}, {"Unknown", "3"}, {"AppsFlyer", "6.0"}, {"Facebook", "9"}}}));
}

TEST(SdkVersionTableTest, TheKitTableReadsRegisteredConstants) {
  // Has to stop the test on failure, because front() on an empty table would be undefined.
  ASSERT_EQ(KitSdkVersionConstants().size(), 10u);
  const SdkVersionConstant& max = KitSdkVersionConstants().front();
  EXPECT_EQ(max.Label, "MaxSdk");
  EXPECT_EQ(KitSdkVersion("MaxSdk"), "") << "not installed";
  // Stands in for an installed SDK: the table names a type and a field, and the version is
  // whatever is registered under those two names.
  Utils::RegisterStaticMember(max.TypeName, max.FieldName, [] { return std::any(std::string("12.3.4")); });
  EXPECT_EQ(KitSdkVersion("MaxSdk"), "12.3.4");
  EXPECT_EQ(KitSdkVersion("NotAnSdk"), "");
  VersionsData data(false);
  data.VersionsList = VersionsList{{{"MaxSdk", "1.0"}, {"GameAnalytics", "7"}}};
  // Called without a lookup, the update uses the registered constants. GameAnalytics has none
  // registered here and keeps "7".
  EXPECT_EQ(data.UpdateVersions(), 1);
  EXPECT_EQ(data.VersionsList, (VersionsList{{{"MaxSdk", "12.3.4"}, {"GameAnalytics", "7"}}}));
  // The registration outlives the test body, so it is taken back; otherwise later code in the same
  // process would find MaxSdk installed.
  Utils::UnregisterMembers(max.TypeName);
}

TEST(VersionsSyncTest, CopiesTheKitRecordOverTheProjectsUnderAnyAssetsPath) {
  // "Assets" earlier in the path belongs to the project's own path.
  TempDir temp("snug-editor-sync");
  // The project folder here is the one ending in "MyAssets". Cutting the path at its first
  // "Assets" would lead to the wrong folder.
  const fs::path data = temp.path() / "Assets" / "MyAssets" / "Assets";
  fs::create_directories(data);
  fs::copy(FixturesDir() / "project" / "Assets", data, fs::copy_options::recursive);
  VersionsDiffEditor diff;
  diff.VersionsSDK.m_JsonFilePath = "Assets/BrevikSDKSlim/Versions/SDKVersions.json";
  diff.VersionsProject.m_JsonFilePath = "Assets/BrevikSDKSlim/Versions/Project/ProjectVersions.json";
  // Takes the data folder, while both record paths begin with "Assets/", so the last component has
  // to be dropped before they are joined.
  diff.SyncJsonToProject(data);
  EXPECT_EQ(ReadBytes(data / "BrevikSDKSlim/Versions/Project/ProjectVersions.json"),
            ReadBytes(data / "BrevikSDKSlim/Versions/SDKVersions.json"));

  // A missing kit record is reported and leaves the project's as it was.
  const std::string project = ReadBytes(data / "BrevikSDKSlim/Versions/ProjectVersions.json");
  diff.VersionsSDK.m_JsonFilePath = "Assets/BrevikSDKSlim/Versions/Missing.json";
  diff.VersionsProject.m_JsonFilePath = "Assets/BrevikSDKSlim/Versions/ProjectVersions.json";
  EXPECT_THROW(diff.SyncJsonToProject(data), EditorStepError);
  EXPECT_EQ(ReadBytes(data / "BrevikSDKSlim/Versions/ProjectVersions.json"), project);
}

}  // namespace
