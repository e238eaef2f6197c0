// Single-instance components: registration order, duplicates, lookup and
// creation on demand, keep-across-loads, settings assets and the older
// never-destroying single-instance component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Logger.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "src/foundation/ComponentSingletonExt.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/SingletonAsset.h"
#include "src/shell/StorageManager.h"

namespace SingletonTests {

// Names of the objects whose probe ran OnAwakeEvent, in order.
std::vector<std::string>& AwakeLog() {
  // Built on the first call and kept for the life of the process, so names logged by one test are
  // still there when the next begins. The fixture's SetUp clears the list for that reason.
  static std::vector<std::string> log;
  return log;
}

// Counts its own OnAwakeEvent calls, which is how the tests tell the registered instance (1) from
// a duplicate (0).
class Probe : public BrevikSDKSlim::Singleton<Probe> {
 public:
  int awakeCount = 0;
  void OnAwakeEvent() override {
    // The base step runs first, so the count and the log entry change only once it has returned.
    Singleton::OnAwakeEvent();
    ++awakeCount;
    AwakeLog().push_back(gameObject()->name());
  }
  // Hands the base's m_IsDestroyed to the tests, which expect false on the winner and true on a
  // duplicate while the duplicate still exists.
  bool isDestroyedFlag() const { return m_IsDestroyed; }
};

// Never registered with the registry: its object is named from its C++ name.
class Unlisted : public BrevikSDKSlim::Singleton<Unlisted> {
 public:
  // Same counter as in Probe but no log entry, since the creation test reads only the number of
  // calls.
  int awakeCount = 0;
  void OnAwakeEvent() override {
    Singleton::OnAwakeEvent();
    ++awakeCount;
  }
};

// A second component on a duplicate's object, to see the whole object go.
class Sidecar : public Engine::MonoBehaviour {};

// At its creation, asks for the probe before the probe's own creation step ran.
class EarlyCaller : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Probe> seen;
  // Starts as true so that the test's check for false can pass only if Awake really ran and
  // overwrote it.
  bool seenAwoken = true;
  void Awake() override {
    Probe& probe = Probe::Instance();
    seen = &probe;
    // The answer is stored at this moment because the probe's own step runs later and raises
    // awakeCount to 1, after which the early state could no longer be seen.
    seenAwoken = probe.awakeCount > 0;
  }
};

// Counts Init calls and does nothing to prevent repeats, so the tests can tell a duplicate (0), an
// instance registered from the scene (1) and a temporary one (2) apart.
class ExtProbe : public BrevikSDKSlim::ComponentSingletonExt<ExtProbe> {
 public:
  int initCount = 0;
  void Init() override { ++initCount; }
};

// Has a type of its own because quitting sets the static IsShuttingDown, and the other tests still
// need ExtProbe to hand out instances.
class QuitProbe : public BrevikSDKSlim::ComponentSingletonExt<QuitProbe> {};

// A settings asset type with no file under content/assets.
class UnshippedAsset : public BrevikSDKSlim::SingletonAsset<UnshippedAsset> {};

}  // namespace SingletonTests

namespace {

using namespace SingletonTests;
using BrevikSDKSlim::GameSettings;
using BrevikSDKSlim::MissingSettingsAssetError;
using BrevikSDKSlim::StorageManager;
using Engine::Json;

class SingletonTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // The names given here are the ones scene data uses under "type", and they also turn up in the
    // names of objects created on demand, as in "[Singleton] Test.Probe". Renaming one means
    // changing both kinds of text.
    auto& registry = Engine::Registry::Get();
    registry.Component<Probe>("Test.Probe");
    registry.Component<Sidecar>("Test.Sidecar");
    registry.Component<EarlyCaller>("Test.EarlyCaller");
    registry.Component<ExtProbe>("Test.ExtProbe");
    registry.Component<QuitProbe>("Test.QuitProbe");
    registry.Asset<UnshippedAsset>("Test.UnshippedAsset");
    // Several tests compare the whole log with a one-name list, so a name left by an earlier test
    // would make them fail.
    AwakeLog().clear();
  }

  // Builds objects into a fresh active scene, as a scene load does.
  Engine::Scene& Build(const Json& objects) {
    // A second call within one test stands for moving on to the next scene; objects marked to be
    // kept are carried past it.
    Engine::Scene& scene = runtime().CreateScene("Test");
    // Creation steps have run by the time this returns, in the order of the array. Tests can
    // therefore check awakeCount straight away and need a Step only for destruction.
    runtime().InstantiateSceneData(scene, Json{{"objects", objects}}, "singleton test scene");
    return scene;
  }

  // Searches the active scene only. The tests for kept objects reach the probe through
  // Probe::Instance() instead.
  Engine::GameObject* Find(const std::string& path) { return runtime().activeScene().FindByPath(path); }

  // Matches the exact name and looks at roots only, so a child with the same name is not counted.
  int RootsNamed(const std::string& name) {
    int count = 0;
    runtime().ForEachRoot([&](Engine::GameObject& root) { count += root.name() == name ? 1 : 0; });
    return count;
  }
};

// The extra fields go into the probe component, not the object. ProbeObject("Keeper",
// {{"DontDestroyLoad", true}}) gives an object named Keeper whose one component holds type
// "Test.Probe" and DontDestroyLoad true.
Json ProbeObject(const std::string& name, Json extra = Json::object()) {
  Json probe = {{"type", "Test.Probe"}};
  probe.update(extra);
  return {{"name", name}, {"components", Json::array({probe})}};
}

// ---------------------------------------------------------------- Singleton<T>

TEST_F(SingletonTest, FirstCreatedWinsAndTheDuplicateObjectIsDestroyedWholeAtFrameEnd) {
  // The second object asks to be kept across loads, so the later check on its mark shows that a
  // duplicate is turned away before that request is honoured.
  Json second = ProbeObject("Second", {{"DontDestroyLoad", true}});
  // The extra component and the child are there to show that destruction takes the whole object
  // and not just the probe.
  second["components"].push_back({{"type", "Test.Sidecar"}});
  second["children"] = Json::array({{{"name", "SecondChild"}, {"components", Json::array({{{"type", "Test.Sidecar"}}})}}});
  Build(Json::array({ProbeObject("First"), second}));

  Engine::GameObject* firstObject = Find("First");
  Engine::GameObject* secondObject = Find("Second");
  ASSERT_NE(firstObject, nullptr);
  ASSERT_NE(secondObject, nullptr);
  Probe* first = firstObject->GetComponent<Probe>();
  // components()[0] is the Transform; the duplicate probe is hidden from GetComponent
  // once its destruction is pending.
  Engine::Ref<Probe> duplicate = dynamic_cast<Probe*>(secondObject->components()[1].get());
  // The cast gives null if the component at index 1 is not a Probe, and the checks below would
  // then dereference null.
  ASSERT_TRUE(duplicate);
  // References are used because they turn false once their object is deleted. The raw pointers
  // would dangle after the Step and could show nothing.
  Engine::Ref<Engine::GameObject> secondRef = secondObject;
  Engine::Ref<Engine::GameObject> childRef = secondObject->children().front().get();

  EXPECT_EQ(&Probe::Instance(), first);
  EXPECT_EQ(AwakeLog(), std::vector<std::string>{"First"}) << "the duplicate's OnAwakeEvent must not run";
  EXPECT_EQ(duplicate->awakeCount, 0);
  EXPECT_TRUE(duplicate->isDestroyedFlag());
  EXPECT_FALSE(first->isDestroyedFlag());
  EXPECT_FALSE(runtime().IsMarkedDontDestroyOnLoad(secondObject)) << "a duplicate skips the keep-across-loads step";
  EXPECT_TRUE(secondObject->IsDestroyPending()) << "destroyed at the end of the frame, not at once";

  // Pending destruction is carried out in this frame. From here on secondObject must not be
  // touched, only the references and the first probe.
  Step();
  EXPECT_FALSE(secondRef) << "the duplicate's whole object is gone";
  EXPECT_FALSE(childRef) << "with its children";
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Find("Second"), nullptr);
  EXPECT_EQ(&Probe::Instance(), first);
  EXPECT_EQ(first->awakeCount, 1);
}

TEST_F(SingletonTest, DuplicateAddedLaterIsRemovedToo) {
  Build(Json::array({ProbeObject("First")}));
  // Fixes the winner before the second probe exists, so the result does not depend on the order of
  // scene data as in the test above.
  Probe* first = &Probe::Instance();
  Engine::GameObject* late = Engine::GameObject::Create("Late");
  Engine::Ref<Engine::GameObject> lateRef = late;
  // Awake runs inside AddComponent. The component returned is already known as a duplicate, yet it
  // can be read until the next Step deletes its object.
  Probe* added = late->AddComponent<Probe>();
  EXPECT_EQ(added->awakeCount, 0);
  EXPECT_TRUE(added->isDestroyedFlag());
  Step();
  EXPECT_FALSE(lateRef);
  EXPECT_EQ(&Probe::Instance(), first);
}

TEST_F(SingletonTest, InstanceFoundBeforeItsCreationStepStillRegistersAndAwakes) {
  // The caller's creation step runs first and looks the probe up; the probe is
  // returned as found, and its own creation step later is not a duplicate's.
  Build(Json::array({{{"name", "Caller"}, {"components", Json::array({{{"type", "Test.EarlyCaller"}}})}},
                     ProbeObject("Target")}));
  // Reading the caller after Build is enough, since it noted what it saw during its own Awake.
  auto* caller = Find("Caller")->GetComponent<EarlyCaller>();
  Probe* target = Find("Target")->GetComponent<Probe>();
  EXPECT_EQ(caller->seen.get(), target) << "no object is created while one is in the scene";
  EXPECT_FALSE(caller->seenAwoken);
  // Exactly 1: the early lookup did not run the event, as seenAwoken shows, and the probe's own
  // creation step ran it once.
  EXPECT_EQ(target->awakeCount, 1);
  EXPECT_FALSE(target->isDestroyedFlag());
  EXPECT_EQ(RootsNamed("[Singleton] Test.Probe"), 0);
  // A probe wrongly taken for a duplicate would vanish only at the end of a frame, so the lookup
  // below means something only after this Step.
  Step();
  EXPECT_NE(Find("Target"), nullptr);
}

// One row for each singleton type. Plain function pointers let unrelated types share a table,
// which works because the lambdas capture nothing.
struct CreatedCase {
  const char* label;
  std::string expectedName;
  Engine::GameObject* (*access)();
  int (*awakes)();
};

TEST_F(SingletonTest, InstanceCreatesExactlyOneNamedObjectWithItsAwakeAlreadyRun) {
  // StorageManager has no probe counter, so its GameLaunchCount stands in for the number of awakes
  // and is expected to be 1 after a single creation.
  const CreatedCase cases[] = {
      {"registered kit type", "[Singleton] BrevikSDKSlim.StorageManager",
       [] { return StorageManager::Instance().gameObject(); },
       [] { return StorageManager::Instance().GameLaunchCount(); }},
      {"registered test type", "[Singleton] Test.Probe", [] { return Probe::Instance().gameObject(); },
       [] { return Probe::Instance().awakeCount; }},
      {"unregistered type, named from its C++ name", "[Singleton] SingletonTests.Unlisted",
       [] { return Unlisted::Instance().gameObject(); }, [] { return Unlisted::Instance().awakeCount; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row starts from an empty scene, otherwise the object left by the row before would break
    // the count of one root at the end.
    runtime().CreateScene("Empty");
    Engine::GameObject* created = c.access();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name(), c.expectedName);
    EXPECT_EQ(created->parent(), nullptr) << "created at the scene root";
    // The awakes function calls Instance itself, so it has to come after the first access; it then
    // reads the existing object instead of creating it.
    EXPECT_EQ(c.awakes(), 1) << "OnAwakeEvent ran once, before Instance returned";
    EXPECT_EQ(c.access(), created) << "a second access returns the same instance";
    EXPECT_EQ(RootsNamed(c.expectedName), 1);
    EXPECT_EQ(runtime().activeScene().roots().size(), 1u);
  }
}

TEST_F(SingletonTest, IsInstanceNullNeverCreatesAndTurnsTrueOnceTheObjectIsGone) {
  runtime().CreateScene("Empty");
  EXPECT_TRUE(Probe::IsInstanceNull());
  EXPECT_TRUE(runtime().activeScene().roots().empty()) << "IsInstanceNull must not create";

  Build(Json::array({ProbeObject("Held")}));
  EXPECT_FALSE(Probe::IsInstanceNull());
  // Destroy only marks the object. The instance stays present until the Step below, hence the
  // false expected in between.
  Engine::Destroy(Find("Held"));
  EXPECT_FALSE(Probe::IsInstanceNull()) << "a destroyed object counts as absent once it is deleted";
  Step();
  EXPECT_TRUE(Probe::IsInstanceNull());

  Probe& again = Probe::Instance();
  // The bracketed name shows that this is a newly created object and not the one called Held.
  EXPECT_EQ(again.gameObject()->name(), "[Singleton] Test.Probe");
  EXPECT_EQ(again.awakeCount, 1);
  EXPECT_FALSE(Probe::IsInstanceNull());
}

TEST_F(SingletonTest, KeepAcrossLoadsMovesTheObjectToTheRootAndItSurvivesASceneLoad) {
  // The probe sits on a child on purpose: a kept object has to leave its parent, or it would be
  // deleted together with Holder at the next load.
  Build(Json::array(
      {{{"name", "Holder"}, {"children", Json::array({ProbeObject("Keeper", {{"DontDestroyLoad", true}})})}}}));
  Engine::GameObject* holder = Find("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->children().empty()) << "the keeper left its parent";
  Probe* keeper = &Probe::Instance();
  EXPECT_EQ(keeper->gameObject()->name(), "Keeper");
  EXPECT_EQ(keeper->gameObject()->parent(), nullptr);
  EXPECT_TRUE(runtime().IsMarkedDontDestroyOnLoad(keeper->gameObject()));
  EXPECT_TRUE(keeper->DontDestroyLoad);

  // Both references are taken before the load, because afterwards the holder pointer is dangling.
  Engine::Ref<Probe> keeperRef = keeper;
  Engine::Ref<Engine::GameObject> holderRef = holder;
  // No Step follows, so the old scene's objects are expected to be deleted by the time this call
  // returns.
  runtime().LoadScene(0);
  EXPECT_FALSE(holderRef) << "the old scene's objects are gone";
  ASSERT_TRUE(keeperRef);
  EXPECT_EQ(&Probe::Instance(), keeper);
  // Still 1, so surviving a load does not run the event a second time.
  EXPECT_EQ(keeper->awakeCount, 1);
}

TEST_F(SingletonTest, KeptManagerMakesTheNextScenesEqualManagerADuplicate) {
  Build(Json::array({ProbeObject("Keeper", {{"DontDestroyLoad", true}})}));
  Probe* keeper = &Probe::Instance();
  // This probe is the first in its own scene and still loses, since the registered instance
  // outlives the scene that made it.
  Build(Json::array({ProbeObject("NextSceneProbe")}));
  Engine::Ref<Engine::GameObject> next = Find("NextSceneProbe");
  ASSERT_TRUE(next);
  Step();
  EXPECT_FALSE(next);
  EXPECT_EQ(&Probe::Instance(), keeper);
  // The log holds one name, so the newcomer's event did not run before its object was removed.
  EXPECT_EQ(AwakeLog(), std::vector<std::string>{"Keeper"});
}

TEST_F(SingletonTest, SetDontDestroyOnLoadOnARootObjectMarksIt) {
  Build(Json::array({ProbeObject("Plain")}));
  Probe& probe = Probe::Instance();
  // Confirms the starting state: without DontDestroyLoad in the data nothing is marked, so the
  // mark checked below comes from the call.
  EXPECT_FALSE(runtime().IsMarkedDontDestroyOnLoad(probe.gameObject()));
  probe.setDontDestroyOnLoad();
  EXPECT_TRUE(probe.DontDestroyLoad);
  EXPECT_TRUE(runtime().IsMarkedDontDestroyOnLoad(probe.gameObject()));
}

// ---------------------------------------------------------------- SingletonAsset<T>

TEST_F(SingletonTest, AssetWithNoneLoadedOrShippedIsNullOnEveryCallAndRequireNamesIt) {
  EXPECT_EQ(UnshippedAsset::Instance(), nullptr);
  // The repeat shows that a failed search leads to the same null again.
  EXPECT_EQ(UnshippedAsset::Instance(), nullptr);
  // A try block is used where EXPECT_THROW would hide the exception, because the message must also
  // contain the registered type name.
  try {
    UnshippedAsset::Require();
    FAIL() << "Require must throw for a missing asset";
  } catch (const MissingSettingsAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Test.UnshippedAsset"), std::string::npos) << e.what();
  }
  // A null result is not remembered: an asset loaded later is found.
  auto* added = static_cast<UnshippedAsset*>(runtime().AddAsset(std::make_unique<UnshippedAsset>()));
  // Would fail if either null above had been cached, or if Require's failure had left a lasting
  // mark.
  EXPECT_EQ(UnshippedAsset::Instance(), added);
  EXPECT_EQ(&UnshippedAsset::Require(), added);
}

TEST_F(SingletonTest, AssetAlreadyLoadedIsUsedWithoutReadingTheShippedOne) {
  auto owned = std::make_unique<GameSettings>();
  owned->General.IsDebugEnabled = true;  // the shipped file says false
  // The runtime takes over ownership here and owned is empty afterwards, so the test goes on with
  // the returned pointer.
  auto* loaded = static_cast<GameSettings*>(runtime().AddAsset(std::move(owned)));
  EXPECT_EQ(GameSettings::Instance(), loaded);
  EXPECT_EQ(runtime().LoadedAssets<GameSettings>().size(), 1u) << "the built-in file must not be loaded";
}

TEST_F(SingletonTest, AssetIsLoadedFromTheBuiltInFilesWhenNoneIsLoaded) {
  GameSettings* settings = GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->General.IsDebugEnabled) << "the value of content/assets/GameSettings.json";
  EXPECT_EQ(GameSettings::Instance(), settings);
  // Two accesses leave one loaded asset, so the second call did not read the file again.
  EXPECT_EQ(runtime().LoadedAssets<GameSettings>().size(), 1u);
}

TEST_F(SingletonTest, WithSeveralLoadedAssetsTheFirstIsUsedAndKept) {
  // The order of the AddAsset calls decides the result; the second asset exists only to offer a
  // wrong choice.
  auto* first = runtime().AddAsset(std::make_unique<GameSettings>());
  runtime().AddAsset(std::make_unique<GameSettings>());
  EXPECT_EQ(GameSettings::Instance(), first);
  EXPECT_EQ(GameSettings::Instance(), first);
}

TEST_F(SingletonTest, AssetOfAnEarlierRunIsNotHandedOutAfterARestart) {
  GameSettings* before = GameSettings::Instance();
  ASSERT_NE(before, nullptr);
  // The pointer in before must not be used after this, not even for a comparison, since a new
  // asset could land on the same address. The check below uses the new run's own list instead.
  Restart();
  GameSettings* after = GameSettings::Instance();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(runtime().LoadedAssets<GameSettings>().front(), after);
}

// ---------------------------------------------------------------- ComponentSingletonExt<T>

TEST_F(SingletonTest, ExtKeepsBothDuplicatesAliveAndHandsOutTheFirst) {
  Build(Json::array({{{"name", "A"}, {"components", Json::array({{{"type", "Test.ExtProbe"}}})}},
                     {{"name", "B"}, {"components", Json::array({{{"type", "Test.ExtProbe"}}})}}}));
  Engine::Ref<Engine::GameObject> a = Find("A");
  Engine::Ref<Engine::GameObject> b = Find("B");
  // Gives any pending destruction the chance to happen, so the references below prove that both
  // objects were left alone.
  Step();
  ASSERT_TRUE(a);
  ASSERT_TRUE(b) << "a duplicate is never destroyed";
  auto* first = a->GetComponent<ExtProbe>();
  auto* second = b->GetComponent<ExtProbe>();
  EXPECT_EQ(ExtProbe::instance(), first);
  EXPECT_EQ(first->initCount, 1);
  EXPECT_EQ(second->initCount, 0) << "a duplicate is not registered";
  EXPECT_EQ(ExtProbe::instance(), first);
  EXPECT_EQ(first->initCount, 1) << "the accessor calls Init only when it had no instance";
}

TEST_F(SingletonTest, ExtCreatesATemporaryInstanceWhoseInitRunsTwice) {
  runtime().CreateScene("Empty");
  ExtProbe* created = ExtProbe::instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "Temp Instance of Test.ExtProbe");
  // One Init comes from registration when the component is created and one from the accessor,
  // which had no instance when it was called: 1 + 1 = 2.
  EXPECT_EQ(created->initCount, 2);
  EXPECT_EQ(ExtProbe::instance(), created);
  EXPECT_EQ(created->initCount, 2);
  EXPECT_EQ(runtime().activeScene().roots().size(), 1u);
}

TEST_F(SingletonTest, ExtFindsASceneInstanceAndCallsItsInit) {
  // Registered at creation, then lost (destroyed): the accessor searches again
  // and calls Init on the one it finds.
  Build(Json::array({{{"name", "Gone"}, {"components", Json::array({{{"type", "Test.ExtProbe"}}})}},
                     {{"name", "Other"}, {"components", Json::array({{{"type", "Test.ExtProbe"}}})}}}));
  auto* other = Find("Other")->GetComponent<ExtProbe>();
  Engine::Destroy(Find("Gone"));
  Step();
  EXPECT_EQ(ExtProbe::instance(), other);
  // This object started as a duplicate with 0 calls, so the single Init is the accessor's.
  EXPECT_EQ(other->initCount, 1);
}

TEST_F(SingletonTest, ExtHandsOutNothingAfterTheAppQuits) {
  QuitProbe::IsShuttingDown = false;  // a static of the process; this test owns the type
  Build(Json::array({{{"name", "Q"}, {"components", Json::array({{{"type", "Test.QuitProbe"}}})}}}));
  Step();
  // An instance is available before quitting, so the null results below can be put down to the
  // quit alone.
  EXPECT_NE(QuitProbe::instance(), nullptr);
  // Takes effect within the call: the flag is checked on the next line with no Step between.
  runtime().RequestQuit();
  EXPECT_TRUE(QuitProbe::IsShuttingDown);
  EXPECT_EQ(QuitProbe::instance(), nullptr);
  EXPECT_EQ(QuitProbe::instance(), nullptr);
  EXPECT_EQ(RootsNamed("Temp Instance of Test.QuitProbe"), 0) << "no temporary instance after quit";
}

}  // namespace
