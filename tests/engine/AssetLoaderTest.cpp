// The asset loader: templates by key read off the main thread with visible
// progress, keys in memory completing at once, clear failures, reference
// counted release, a reload that sees the file as it is then, a routine waiting
// on a handle, and shutdown with loads in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/render/Renderer.h"

namespace {

using namespace CoreTest;
using Engine::AssetHandle;
using Engine::AssetLoader;
using Engine::AsyncOperationStatus;
using Strings = std::vector<std::string>;

// A template of one object with many children, large enough to take several
// frames at a small read budget.
std::string BigTemplate(const std::string& name, int children) {
  std::string text = R"({"name": ")" + name + R"(", "children": [)";
  for (int i = 0; i < children; ++i) {
    if (i > 0) text += ", ";
    text += R"({"name": "Item)" + std::to_string(i) + R"(", "tag": "Untagged"})";
  }
  return text + "]}";
}

class AssetLoaderTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterRenderTypes();
  }
  AssetLoader& loader() { return runtime().Service<AssetLoader>(); }
  void WriteKeys(std::string_view json) { WriteText(contentDir() / "assets" / "keys.json", json); }
  void WriteFile(const std::string& path, std::string_view text) { WriteText(contentDir() / path, text); }
  // Steps frames, letting the worker finish each frame's share of reading,
  // until the handle is done; returns the frames stepped.
  int StepUntilDone(const AssetHandle& handle, int maxFrames = 200) {
    int frames = 0;
    loader().WaitForIdle();
    while (!handle.isDone() && frames < maxFrames) {
      Step();
      loader().WaitForIdle();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AssetLoaderTest, ALargeTemplateLoadsOverSeveralFramesWithProgressRisingToOne) {
  constexpr std::size_t k_Budget = 32 * 1024;
  const std::string text = BigTemplate("Room", 6000);
  ASSERT_GT(text.size(), 6 * k_Budget);
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", text);
  loader().setBytesPerFrame(k_Budget);

  AssetHandle handle = loader().LoadAssetAsync("Room_0");
  EXPECT_TRUE(handle.isValid());
  EXPECT_FALSE(handle.isDone());
  EXPECT_EQ(handle.status(), AsyncOperationStatus::None);
  EXPECT_EQ(handle.key(), "Room_0");

  std::vector<float> seen;
  loader().WaitForIdle();
  seen.push_back(handle.percentComplete());
  int frames = 0;
  while (!handle.isDone() && frames < 100) {
    Step();
    loader().WaitForIdle();
    seen.push_back(handle.percentComplete());
    ++frames;
  }
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(handle.status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(handle.error().empty());
  EXPECT_EQ(handle.result()["name"], "Room");
  EXPECT_EQ(handle.result()["children"].size(), 6000u);

  const std::size_t shares = (text.size() + k_Budget - 1) / k_Budget;
  EXPECT_LE(frames, static_cast<int>(shares) + 1);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  // One share a frame: every frame but the last shows a new value short of 1.
  const auto partial = std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; });
  EXPECT_GE(partial, static_cast<long>(shares) - 1);
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end() - 1), seen.end() - 1) << "progress stalled for a frame";
}

TEST_F(AssetLoaderTest, AKeyInMemoryCompletesInsideTheRequestAndAKeyInFlightIsShared) {
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", R"({"name": "Room"})");
  AssetHandle first = loader().LoadAssetAsync("Room_0");
  AssetHandle alongside = loader().LoadAssetAsync("Room_0");
  StepUntilDone(first);
  ASSERT_EQ(first.status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(alongside.isDone());
  EXPECT_EQ(&alongside.result(), &first.result());  // one load, one template
  EXPECT_TRUE(loader().IsInMemory("Room_0"));

  AssetHandle again = loader().LoadAssetAsync("Room_0");
  EXPECT_TRUE(again.isDone());
  EXPECT_EQ(again.status(), AsyncOperationStatus::Succeeded);
  EXPECT_FLOAT_EQ(again.percentComplete(), 1.0f);
  EXPECT_EQ(again.result()["name"], "Room");
  EXPECT_FALSE(again == first);  // a request of its own
}

struct FailureCase {
  const char* name;
  const char* keys;  // null: no key index
  const char* key;
  const char* file;     // written as rooms/Room0.json; null: none
  bool failsAtOnce;     // inside the request, before any frame
  Strings mentions;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AssetLoaderFailureTest : public AssetLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetLoaderFailureTest, FailsWithAClearErrorAndTheLoaderStaysUsable) {
  const FailureCase& c = GetParam();
  if (c.keys != nullptr) WriteKeys(c.keys);
  if (c.file != nullptr) WriteFile("rooms/Room0.json", c.file);
  std::filesystem::create_directories(contentDir() / "rooms" / "Folder");

  AssetHandle handle = loader().LoadAssetAsync(c.key);
  EXPECT_EQ(handle.isDone(), c.failsAtOnce);
  StepUntilDone(handle);
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(handle.status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(handle.result().is_null());
  for (const std::string& part : c.mentions)
    EXPECT_NE(handle.error().find(part), std::string::npos) << "\"" << part << "\" not in: " << handle.error();
  EXPECT_EQ(log().errors(), Strings{handle.error()});
  EXPECT_FALSE(loader().IsInMemory(c.key));
  handle.Release();

  // A good key loads afterwards (a missing or broken index is read again).
  if (c.keys == nullptr || std::string(c.keys).find("Good") == std::string::npos)
    WriteKeys(R"({"Good": "rooms/Good.json"})");
  WriteFile("rooms/Good.json", R"({"name": "Good"})");
  AssetHandle good = loader().LoadAssetAsync("Good");
  StepUntilDone(good);
  EXPECT_EQ(good.status(), AsyncOperationStatus::Succeeded) << good.error();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, AssetLoaderFailureTest,
    ::testing::Values(
        FailureCase{"unknown key", R"({"Room_0": "rooms/Room0.json", "Good": "rooms/Good.json"})", "Room_9",
                    R"({"name": "Room"})", true, {"\"Room_9\"", "assets/keys.json", "no asset"}},
        FailureCase{"missing file", R"({"Room_0": "rooms/Missing.json", "Good": "rooms/Good.json"})", "Room_0",
                    nullptr, false, {"\"Room_0\"", "rooms/Missing.json", "no such file"}},
        FailureCase{"a folder, not a file", R"({"Room_0": "rooms/Folder", "Good": "rooms/Good.json"})", "Room_0",
                    nullptr, false, {"\"Room_0\"", "rooms/Folder", "not a regular file"}},
        FailureCase{"invalid JSON", R"({"Room_0": "rooms/Room0.json", "Good": "rooms/Good.json"})", "Room_0",
                    R"({"name": "Room", )", false, {"\"Room_0\"", "rooms/Room0.json", "not valid JSON"}},
        FailureCase{"empty file", R"({"Room_0": "rooms/Room0.json", "Good": "rooms/Good.json"})", "Room_0", "",
                    false, {"\"Room_0\"", "rooms/Room0.json", "not valid JSON"}},
        FailureCase{"not an object", R"({"Room_0": "rooms/Room0.json", "Good": "rooms/Good.json"})", "Room_0",
                    "[1, 2]", false, {"\"Room_0\"", "rooms/Room0.json", "array"}},
        FailureCase{"no key index", nullptr, "Room_0", R"({"name": "Room"})", true,
                    {"\"Room_0\"", "assets/keys.json", "cannot read"}},
        FailureCase{"broken key index", R"({"Room_0": 5})", "Room_0", R"({"name": "Room"})", true,
                    {"\"Room_0\"", "assets/keys.json", "path string"}},
        FailureCase{"key index not JSON", R"({"Room_0": )", "Room_0", R"({"name": "Room"})", true,
                    {"\"Room_0\"", "assets/keys.json", "not valid JSON"}}));

TEST_F(AssetLoaderTest, TheLastReleaseFreesTheKeyAndTheNextLoadReadsTheFileAgain) {
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", R"({"name": "First"})");
  AssetHandle a = loader().LoadAssetAsync("Room_0");
  StepUntilDone(a);
  AssetHandle b = loader().LoadAssetAsync("Room_0");
  WriteFile("rooms/Room0.json", R"({"name": "Second"})");

  a.Release();
  EXPECT_TRUE(loader().IsInMemory("Room_0"));  // b still holds it
  EXPECT_FALSE(a.isValid());
  EXPECT_TRUE(a.isDone());
  EXPECT_EQ(a.status(), AsyncOperationStatus::None);
  EXPECT_TRUE(a.result().is_null());
  a.Release();  // twice: nothing more

  AssetHandle c = loader().LoadAssetAsync("Room_0");
  ASSERT_TRUE(c.isDone());
  EXPECT_EQ(c.result()["name"], "First");  // from memory, not from the changed file

  AssetHandle copyOfB = b;
  copyOfB.Release();
  b.Release();  // the same request: no second release
  EXPECT_TRUE(loader().IsInMemory("Room_0"));  // c still holds it
  EXPECT_EQ(c.result()["name"], "First");
  c.Release();
  EXPECT_FALSE(loader().IsInMemory("Room_0"));

  AssetHandle d = loader().LoadAssetAsync("Room_0");
  EXPECT_FALSE(d.isDone());
  StepUntilDone(d);
  EXPECT_EQ(d.result()["name"], "Second");
}

// A file loaded, released and loaded again: the second load reads the file as
// it is then, whatever the first one parsed.
struct ReloadCase {
  const char* name;
  const char* second;  // the file's text at the second load; null: removed
  const char* name2;   // the second template's name; null: the load fails
  const char* mention;  // in the second load's error
};
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class AssetLoaderReloadTest : public AssetLoaderTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(AssetLoaderReloadTest, TheSecondLoadSeesTheFileAsItIsThen) {
  const ReloadCase& c = GetParam();
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", R"({"name": "AAAA", "children": [{"name": "Box"}]})");
  AssetHandle first = loader().LoadAssetAsync("Room_0");
  StepUntilDone(first);
  ASSERT_EQ(first.status(), AsyncOperationStatus::Succeeded) << first.error();
  first.Release();

  if (c.second != nullptr) {
    WriteFile("rooms/Room0.json", c.second);
  } else {
    std::filesystem::remove(contentDir() / "rooms" / "Room0.json");
  }
  for (int round = 0; round < 2; ++round) {  // and a failure fails the same way again
    AssetHandle second = loader().LoadAssetAsync("Room_0");
    EXPECT_FALSE(second.isDone());  // through the worker, as the first time
    StepUntilDone(second);
    ASSERT_TRUE(second.isDone());
    if (c.name2 != nullptr) {
      ASSERT_EQ(second.status(), AsyncOperationStatus::Succeeded) << second.error();
      EXPECT_EQ(second.result()["name"], c.name2);
      EXPECT_EQ(second.result()["children"][0]["name"], "Box");
    } else {
      EXPECT_EQ(second.status(), AsyncOperationStatus::Failed);
      EXPECT_TRUE(second.result().is_null());
      EXPECT_NE(second.error().find(c.mention), std::string::npos) << second.error();
    }
    second.Release();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AssetLoaderReloadTest,
    ::testing::Values(
        ReloadCase{"unchanged", R"({"name": "AAAA", "children": [{"name": "Box"}]})", "AAAA", nullptr},
        ReloadCase{"same size, other text", R"({"name": "BBBB", "children": [{"name": "Box"}]})", "BBBB", nullptr},
        ReloadCase{"broken since", R"({"name": "AAAA", "children": [{"name": "Box"}])", nullptr, "not valid JSON"},
        ReloadCase{"no longer an object", "[1, 2]", nullptr, "array"},
        ReloadCase{"removed", nullptr, nullptr, "no such file"}));

TEST_F(AssetLoaderTest, ALoadReleasedInFlightIsDroppedAndTheNextOneStartsAfresh) {
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", BigTemplate("Room", 3000));
  loader().setBytesPerFrame(16 * 1024);
  AssetHandle dropped = loader().LoadAssetAsync("Room_0");
  loader().WaitForIdle();
  dropped.Release();
  for (int i = 0; i < 5; ++i) {
    Step();
    loader().WaitForIdle();
  }
  EXPECT_FALSE(loader().IsInMemory("Room_0"));
  EXPECT_EQ(dropped.status(), AsyncOperationStatus::None);

  loader().setBytesPerFrame(0);
  AssetHandle fresh = loader().LoadAssetAsync("Room_0");
  EXPECT_FALSE(fresh.isDone());
  StepUntilDone(fresh);
  EXPECT_EQ(fresh.status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(log().errors().empty());
}

// Loads a room in a routine as the game's room loader does.
class RoomLoader : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::GameObject> room;
  float percentWhenDone = 0;

  Engine::Routine Load(std::string key) {
    AssetHandle handle = Engine::Assets::LoadAssetAsync(key);
    co_await Engine::WaitUntil([&] { return handle.isDone(); });
    percentWhenDone = handle.percentComplete();
    if (handle.status() == AsyncOperationStatus::Succeeded) {
      room = Engine::Assets::Instantiate(handle.result());
      if (room) room->setName("Level_0_Instance");
    }
    Engine::Assets::Release(handle);
  }
};

TEST_F(AssetLoaderTest, ARoutineWaitsOnTheHandleAndMakesAnInstanceOfTheResult) {
  WriteKeys(R"({"Room_0": "rooms/Room0.json"})");
  WriteFile("rooms/Room0.json", R"({"name": "Room", "children": [{"name": "Box"}]})");
  auto* owner = Engine::GameObject::Create("Loader")->AddComponent<RoomLoader>();
  owner->StartCoroutine(owner->Load("Room_0"));
  for (int i = 0; i < 20 && !owner->room; ++i) {
    Step();
    loader().WaitForIdle();
  }
  ASSERT_TRUE(owner->room);
  EXPECT_EQ(Find("Level_0_Instance"), owner->room.get());
  EXPECT_NE(Find("Level_0_Instance/Box"), nullptr);
  EXPECT_FLOAT_EQ(owner->percentWhenDone, 1.0f);
  EXPECT_FALSE(loader().IsInMemory("Room_0"));  // released; the instance stays
}

TEST_F(AssetLoaderTest, ShuttingDownWithLoadsInFlightEndsThemWithoutHanging) {
  WriteKeys(R"({"Small": "rooms/Small.json", "Big": "rooms/Big.json", "Queued": "rooms/Small.json"})");
  WriteFile("rooms/Small.json", R"({"name": "Small"})");
  WriteFile("rooms/Big.json", BigTemplate("Big", 3000));

  loader().setBytesPerFrame(0);
  AssetHandle posted = loader().LoadAssetAsync("Small");
  loader().WaitForIdle();  // finished and handed over; the hand-over waits for a frame
  loader().setBytesPerFrame(1024);
  AssetHandle reading = loader().LoadAssetAsync("Big");
  AssetHandle queued = loader().LoadAssetAsync("Queued");
  loader().WaitForIdle();  // the worker waits for the next frame's budget
  EXPECT_FALSE(posted.isDone());
  EXPECT_FALSE(reading.isDone());

  StartRuntime();  // the old runtime goes, and its loader with it

  for (AssetHandle* handle : {&posted, &reading, &queued}) {
    EXPECT_TRUE(handle->isDone());
    EXPECT_EQ(handle->status(), AsyncOperationStatus::Failed);
    EXPECT_NE(handle->error().find("shut down"), std::string::npos) << handle->error();
    handle->Release();
  }
  // The new runtime has a loader of its own.
  AssetHandle after = loader().LoadAssetAsync("Small");
  StepUntilDone(after);
  EXPECT_EQ(after.status(), AsyncOperationStatus::Succeeded);
}

}  // namespace
