// Broken content as a user meets it: in the game scene or a settings asset a
// fault ends the run before anything plays, with a message naming the file,
// the object path and the key, and exit code 2; in a room the same faults are
// a failed room load, named in the summary, and the session goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "RunnerProcess.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each case copies the shipped content into a temporary folder, breaks one file of the copy
// through Apply, runs the game on it and looks for the expected pieces of the message. Faults in
// the scene and the settings go through the runner as a separate process, since its exit code and
// its two output streams are what is checked. Room faults go through RunPlaySession in-process,
// where the returned summary can be inspected. ReadJson and WriteText carry a file through an
// edit, and DeepChildren and the oversized names supply input for the size and depth limits.
Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// `{"children":[{"children":[...{}...]}]}`, `depth` levels deep, as text: no
// JSON library could build it without recursing.
std::string DeepChildren(int depth) {
  std::string text;
  // A level takes 15 bytes, 13 to open and 2 to close, so 16 a level leaves room for the inner
  // braces from depth 2 up: 100,000 levels need 1,500,002 bytes of the 1,600,000 reserved.
  text.reserve(static_cast<std::size_t>(depth) * 16);
  for (int i = 0; i < depth; ++i) text += R"({"children":[)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// 100 << 20 is 104,857,600 bytes, well over the 16,777,216 that the expected message gives as the
// limit of a content file.
constexpr std::size_t k_HundredMegabytes = std::size_t{100} << 20;

// One way to break a file; the file is edited as JSON, replaced as text or removed.
struct Break {
  const char* name;
  std::function<void(Json&)> edit;      // applied to the parsed file, when set
  std::function<std::string()> text;    // else the file's new text; neither: the file is removed
  // The pieces are looked for separately, so neither their order nor the words between them
  // matter.
  std::vector<std::string> expected;    // every one appears in the message
};

void Apply(const Break& b, const fs::path& file) {
  // The order decides: an edit wins over a text, and a case with neither, such as "missing file",
  // removes the file.
  if (b.edit) {
    Json data = ReadJson(file);
    b.edit(data);
    // Parsing and dumping may reorder an object's keys but keeps the order of arrays, so indices
    // such as components[0] in the expected messages still hold.
    WriteText(file, data.dump(1));
  } else if (b.text) {
    WriteText(file, b.text());
  } else {
    fs::remove(file);
  }
}

// The tests edit and delete content, so each works on its own copy and the shipped folder stays as
// it is for the others. The copy goes when the TempDir does.
fs::path CopyContent(const TempDir& into) {
  const fs::path content = into / "content";
  fs::copy(SNUG_CONTENT_DIR, content, fs::copy_options::recursive);
  return content;
}

// The game scene's first object is "Managers", whose hub component refers to
// the managers by path ("Managers/AdsManager").
std::vector<Break> GameSceneBreaks() {
  // The explicit Json& return type matters: without it the lambda would return a copy and the
  // edits would never reach the scene. It captures nothing, so it converts to a plain function
  // pointer, which the cases can hold by value after this function has returned.
  Json& (*hub)(Json&) = [](Json& scene) -> Json& { return scene["objects"][0]["components"][0]; };
  // The two long names meet different limits: the 100 MB one is refused for the size of the file,
  // while the 20,000-byte one fits in a file but exceeds the 16,384 bytes allowed to a string.
  return {
      {"unknown component type", [hub](Json& s) { hub(s)["type"] = "NoSuchComponent"; }, {},
       {"scenes/Game.json", "Managers: components[0].type", "unknown component type \"NoSuchComponent\""}},
      {"unknown field", [hub](Json& s) { hub(s)["Adz"] = "Managers/AdsManager"; }, {},
       {"scenes/Game.json", "Managers: BrevikSDKSlim.Managers.Adz", "no field named \"Adz\""}},
      {"wrong type", [hub](Json& s) { hub(s)["IsHapticEnabled"] = "yes"; }, {},
       {"scenes/Game.json", "Managers: BrevikSDKSlim.Managers.IsHapticEnabled", "expected true or false"}},
      {"dangling reference", [hub](Json& s) { hub(s)["Ads"] = "Managers/Nowhere"; }, {},
       {"scenes/Game.json", "Managers: BrevikSDKSlim.Managers.Ads", "no object at \"Managers/Nowhere\""}},
      {"unknown key of an object", [](Json& s) { s["objects"][0]["colour"] = "red"; }, {},
       {"scenes/Game.json", "Managers: \"colour\": not a key of a scene object"}},
      {"out-of-range layer", [](Json& s) { s["objects"][0]["layer"] = 40; }, {},
       {"scenes/Game.json", "Managers: layer: expected an integer 0..31"}},
      {"invalid JSON", {}, [] { return std::string(R"({"objects": [{"name": "Managers", )"); },
       {"scenes/Game.json", "not valid JSON"}},
      {"children nested 100,000 deep", {}, [] { return R"({"objects": [)" + DeepChildren(100000) + "]}"; },
       {"scenes/Game.json", "nested deeper than 128 levels"}},
      {"a 100 MB name", {}, [] { return R"({"objects": [{"name": ")" + std::string(k_HundredMegabytes, 'x') + "\"}]}"; },
       {"scenes/Game.json", "more than the 16777216 a content file may hold"}},
      {"a 20 kB name", {}, [] { return R"({"objects": [{"name": ")" + std::string(20000, 'x') + "\"}]}"; },
       {"scenes/Game.json", "line 1: a string longer than 16384 bytes: \"xxxxxxxxxx"}},
  };
}

std::vector<Break> SettingsBreaks() {
  // The numbers sit just where a type gives out: 2147483648 is one more than a 32-bit int can
  // hold, and 1e308 is finite as a double but far beyond a float's largest value, about 3.4e38.
  // The flag set to 1 shows that an integer does not pass for a boolean.
  return {
      {"unknown field", [](Json& a) { a["NoSuchGroup"] = Json::object(); }, {},
       {"assets/GameConfig.json", "BrevikSDKSlim.GameConfig.NoSuchGroup", "no field named \"NoSuchGroup\""}},
      {"wrong type", [](Json& a) { a["AdsMediation"]["m_UseDummyAdsOnDevice"] = 1; }, {},
       {"assets/GameConfig.json", "AdsMediation.m_UseDummyAdsOnDevice", "expected true or false"}},
      {"integer out of range", [](Json& a) { a["ResolutionsData"]["m_ResolutionDatas"][0]["Width"] = 2147483648LL; }, {},
       {"assets/GameConfig.json", "ResolutionsData.m_ResolutionDatas[0].Width", "expected an integer in", "2147483648"}},
      {"number out of a float's range", [](Json& a) { a["ResolutionsData"]["m_ResolutionDatas"][0]["DPI"] = 1e308; }, {},
       {"assets/GameConfig.json", "m_ResolutionDatas[0].DPI", "expected a finite number"}},
      {"invalid JSON", {}, [] { return std::string("{\"type\": "); }, {"assets/GameConfig.json", "not valid JSON"}},
  };
}

// The checks are EXPECTs, so one run reports each missing piece along with the wrong code or stray
// output. The quoted error is cut to 600 characters to keep a failure readable even if a huge
// value leaked into it.
void ExpectRefusedBeforePlaying(const RunnerResult& result, const std::vector<std::string>& expected) {
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_EQ(result.out, "") << "nothing played";
  for (const std::string& piece : expected) EXPECT_NE(result.err.find(piece), std::string::npos) << piece << " in " << result.err.substr(0, 600);
  // A message quotes only a short prefix of a bad value.
  EXPECT_LT(result.err.size(), 1000u) << result.err.substr(0, 600);
}

TEST(BrokenContent, AFaultInTheGameSceneOrASettingsAssetEndsTheRunWithCode2BeforeAnythingPlays) {
  struct Where {
    const char* file;
    std::vector<Break> breaks;
  };
  for (const Where& where : {Where{"scenes/Game.json", GameSceneBreaks()}, Where{"assets/GameConfig.json", SettingsBreaks()}}) {
    for (const Break& b : where.breaks) {
      SCOPED_TRACE(std::string(where.file) + ": " + b.name);
      TempDir dir;
      const fs::path content = CopyContent(dir);
      // The break has to be in place before the runner starts, as the runner reads the copy from
      // disk in its own process.
      Apply(b, content / where.file);
      fs::create_directories(dir / "data");
      const RunnerResult result = RunRunner(
          {"play", "--levels", "3", "--data", (dir / "data").string(), "--content", content.string()}, dir.path());
      ExpectRefusedBeforePlaying(result, b.expected);
    }
  }
}

TEST(BrokenContent, AMissingContentFolderIsNamedAsGiven) {
  TempDir dir;
  // The message must begin its complaint with the path exactly as passed on the command line, so
  // the same string serves as argument and expectation.
  const std::string missing = (dir / "no/such/content").string();
  const RunnerResult result = RunRunner({"play", "--data", (dir / "data").string(), "--content", missing}, dir.path());
  ExpectRefusedBeforePlaying(result, {missing + ": no such folder"});

  // A content folder without its scenes folder names that folder.
  const fs::path content = CopyContent(dir);
  fs::remove_all(content / "scenes");
  const RunnerResult noScenes =
      RunRunner({"play", "--data", (dir / "data").string(), "--content", content.string()}, dir.path());
  ExpectRefusedBeforePlaying(noScenes, {(content / "scenes").string() + ": no such folder"});
}

// Room 1 (the Kitchen) broken each way: its load fails with the message, the
// summary names it, and the session plays its levels in the other rooms.
TEST(BrokenContent, AFaultInARoomIsAFailedRoomLoadAndTheSessionGoesOn) {
  // The box is found by name and its component by type, so the cases don't depend on their
  // positions in the room file. Only direct children of the room are searched, and the result is a
  // reference, so an edit through it changes the room itself.
  const auto box = [](Json& room) -> Json& {
    for (Json& child : room["children"])
      if (child["name"] == "Box")
        for (Json& c : child["components"])
          if (c["type"] == "BoxObjectsThorw") return c;
    // Also reached when a Box exists but lacks the component; the exception fails the test instead
    // of letting a case run on an unbroken room.
    throw std::runtime_error("the Kitchen has no box");
  };
  // Items and silhouettes are paired by index: dragObjs[n] needs its own transparentObjs[n].
  // Copying dragObjs[0] over transparentObjs[0] therefore makes the Kettle its own silhouette, and
  // erasing entry 3 leaves the Toaster without one.
  const std::vector<Break> breaks = {
      {"unknown component type", [](Json& r) { r["components"][0]["type"] = "NoSuchComponent"; }, {},
       {"Kitchen: components[0].type", "unknown component type \"NoSuchComponent\""}},
      {"unknown field", [](Json& r) { r["components"][0]["timr"] = 40; }, {}, {"Kitchen: SnugHomeManager.timr", "no field named"}},
      {"wrong type", [](Json& r) { r["components"][0]["timer"] = "forty"; }, {},
       {"Kitchen: SnugHomeManager.timer", "expected a number, not string"}},
      {"dangling reference", [box](Json& r) { box(r)["dragObjs"][0] = "Kitchen/Items/Nothing"; }, {},
       {"Kitchen/Box: BoxObjectsThorw.dragObjs", "no object at \"Kitchen/Items/Nothing\""}},
      {"out-of-range timer", [](Json& r) { r["components"][0]["timer"] = 1e308; }, {},
       {"Kitchen: SnugHomeManager.timer", "expected a finite number"}},
      {"negative countdown", [](Json& r) { r["components"][0]["timerAdd"] = -5; }, {},
       {"Kitchen: SnugHomeManager.timerAdd", "expected a number in 0..86400"}},
      {"out-of-range layer", [](Json& r) { r["children"][0]["layer"] = 40; }, {}, {"Kitchen/Floor: layer", "0..31"}},
      {"a room file of the wrong shape", {}, [] { return std::string(R"({"objects":[{"name":3}]})"); },
       {"GameObject: \"objects\": not a key of a scene object"}},
      {"invalid JSON", {}, [] { return std::string(R"({"name": "Kitchen", )"); }, {"not valid JSON"}},
      {"missing file", {}, {}, {"no such file"}},
      {"children nested 100,000 deep", {}, [] { return DeepChildren(100000); }, {"nested deeper than 128 levels"}},
      {"a 100 MB name", {}, [] { return R"({"name": ")" + std::string(k_HundredMegabytes, 'x') + "\"}"; },
       {"more than the 16777216 a content file may hold"}},
      {"no item", [box](Json& r) { box(r)["dragObjs"] = Json::array(); box(r)["transparentObjs"] = Json::array(); }, {},
       {"Kitchen/Box: BoxObjectsThorw.dragObjs: the box holds no item"}},
      {"an item without a silhouette", [box](Json& r) { box(r)["transparentObjs"].erase(3); }, {},
       {"Kitchen/Box: BoxObjectsThorw.transparentObjs[3]: the item Kitchen/Items/Toaster has no silhouette"}},
      {"an item that is its own silhouette", [box](Json& r) { box(r)["transparentObjs"][0] = box(r)["dragObjs"][0]; }, {},
       {"BoxObjectsThorw.transparentObjs[0]: the item Kitchen/Items/Kettle is its own silhouette"}},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.name);
    TempDir dir;
    const fs::path content = CopyContent(dir);
    Apply(b, content / "rooms/Kitchen.json");
    PlayOptions options;
    options.levels = 3;
    options.dataDir = dir / "data";
    options.contentDir = content;
    std::ostringstream out;
    const PlaySummary summary = RunPlaySession(options, out);
    // All three levels are still played, so the failed room costs the session no level.
    EXPECT_EQ(summary.levelsPlayed, 3);
    for (int room : summary.rooms) EXPECT_NE(room, 1);
    // An ASSERT, because at(1) below would throw if room 1 were not listed.
    ASSERT_EQ(summary.roomsNotLoaded.count(1), 1u) << out.str().substr(0, 2000);
    const std::string& why = summary.roomsNotLoaded.at(1);
    EXPECT_NE(why.find("room 1 (Room_1)"), std::string::npos) << why;
    EXPECT_NE(why.find((content / "rooms/Kitchen.json").string()), std::string::npos) << why;
    for (const std::string& piece : b.expected) EXPECT_NE(why.find(piece), std::string::npos) << piece << " in " << why.substr(0, 600);
    EXPECT_LT(why.size(), 600u) << why.substr(0, 600);
    // The text stops after the room's name because the reason, which differs from case to case,
    // follows it inside the same bracket.
    EXPECT_NE(out.str().find("rooms that did not load 1 (room 1 (Room_1)"), std::string::npos);
  }
}

}  // namespace
