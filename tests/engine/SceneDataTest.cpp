// Scenes built from JSON: every kind of field, references by path and to
// settings assets, errors in the data, and loading scenes by build index.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"

namespace {

using namespace CoreTest;
using Engine::DataError;
using Engine::GameObject;
using Engine::Ref;
using Strings = std::vector<std::string>;

enum class Mood { Calm = 0, Busy = 1, Angry = 2 };

struct Range {
  float Min = 0;
  float Max = 0;
  template <class S>
  static void Describe(S& s) {
    s.Field("Min", &Range::Min);
    s.Field("Max", &Range::Max);
  }
};

class TestSettings : public Engine::ScriptableObject {
 public:
  int Level = 0;
  template <class S>
  static void Describe(S& s) {
    s.Field("Level", &TestSettings::Level);
  }
};

class Fields : public Engine::MonoBehaviour {
 public:
  bool Flag = false;
  int Count = 0;
  float Speed = 0;
  std::string Title;
  Engine::Vector2 Size{0, 0};
  Engine::Vector3 Offset{0, 0, 0};
  Engine::Color Tint;
  Engine::Color Solid;
  Mood Temper = Mood::Calm;
  Range Limits;
  std::vector<int> Steps;
  std::vector<Range> Ranges;
  std::vector<std::string> Names;
  Ref<GameObject> Target;
  Ref<Probe> Buddy;
  Ref<Engine::Transform> Anchor;
  Ref<TestSettings> Config;
  std::vector<Ref<GameObject>> Targets;
  Ref<GameObject> Nothing;

  bool referencesSetAtAwake = false;

  void Awake() override { referencesSetAtAwake = Target && Buddy && Anchor && Config && Targets.size() == 2 && Targets[0]; }

  template <class S>
  static void Describe(S& s) {
    s.Field("Flag", &Fields::Flag);
    s.Field("Count", &Fields::Count);
    s.Field("Speed", &Fields::Speed);
    s.Field("Title", &Fields::Title);
    s.Field("Size", &Fields::Size);
    s.Field("Offset", &Fields::Offset);
    s.Field("Tint", &Fields::Tint);
    s.Field("Solid", &Fields::Solid);
    s.Field("Temper", &Fields::Temper);
    s.Field("Limits", &Fields::Limits);
    s.Field("Steps", &Fields::Steps);
    s.Field("Ranges", &Fields::Ranges);
    s.Field("Names", &Fields::Names);
    s.Field("Target", &Fields::Target);
    s.Field("Buddy", &Fields::Buddy);
    s.Field("Anchor", &Fields::Anchor);
    s.Field("Config", &Fields::Config);
    s.Field("Targets", &Fields::Targets);
    s.Field("Nothing", &Fields::Nothing);
  }
};

// Fields set through setters, a reference among them.
class Setters : public Engine::MonoBehaviour {
 public:
  Ref<GameObject> followed;
  int level = 0;
  bool followedAtAwake = false;

  void Awake() override { followedAtAwake = static_cast<bool>(followed); }

  template <class S>
  static void Describe(S& s) {
    s.template Property<Ref<GameObject>>("Follow", [](Setters& o, Ref<GameObject> r) { o.followed = r; });
    s.template Property<int>("Level", [](Setters& o, int v) { o.level = v * 10; });
  }
};

class SceneDataTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Registry::Get().Component<Fields>("Test.Fields");
    Engine::Registry::Get().Component<Setters>("Test.Setters");
    Engine::Registry::Get().Asset<TestSettings>("Test.Settings");
    WriteText(contentDir() / "assets" / "TestSettings.json", R"({"type": "Test.Settings", "Level": 7})");
  }
};

TEST_F(SceneDataTest, EveryKindOfFieldIsSetFromTheData) {
  // The holder comes first and refers to objects defined after it.
  Load(R"({"objects": [
    {"name": "Holder", "layer": 5, "tag": "Player",
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Test.Fields",
       "Flag": true, "Count": -4, "Speed": 2.5, "Title": "Snug", "Size": [3, 4], "Offset": [1, -2, 0.5],
       "Tint": [0.1, 0.2, 0.3, 0.4], "Solid": [1, 0, 0], "Temper": 2, "Limits": {"Min": -1, "Max": 1},
       "Steps": [3, 1, 2], "Ranges": [{"Min": 0, "Max": 5}, {"Max": 9}], "Names": ["a", "b"],
       "Target": "Later/Deep/Leaf", "Buddy": "Later", "Anchor": "Later/Deep", "Config": "asset:TestSettings",
       "Targets": ["Later", "Holder"], "Nothing": null}]},
    {"name": "Later", "active": false, "components": [{"type": "Test.Probe", "Label": "Buddy"}],
     "children": [{"name": "Deep", "children": [{"name": "Leaf"}]}]},
    {"name": "Second", "components": [{"type": "Test.Fields", "Config": "asset:TestSettings"}]}
  ]})");
  GameObject* holder = Find("Holder");
  ASSERT_NE(holder, nullptr);
  const Fields& f = *holder->GetComponent<Fields>();
  EXPECT_TRUE(f.Flag);
  EXPECT_EQ(f.Count, -4);
  EXPECT_FLOAT_EQ(f.Speed, 2.5f);
  EXPECT_EQ(f.Title, "Snug");
  EXPECT_EQ(f.Size, Engine::Vector2(3, 4));
  EXPECT_EQ(f.Offset, Engine::Vector3(1, -2, 0.5f));
  EXPECT_EQ(f.Tint, (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(f.Solid, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(f.Temper, Mood::Angry);
  EXPECT_FLOAT_EQ(f.Limits.Min, -1);
  EXPECT_FLOAT_EQ(f.Limits.Max, 1);
  EXPECT_EQ(f.Steps, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(f.Ranges.size(), 2u);
  EXPECT_FLOAT_EQ(f.Ranges[0].Max, 5);
  EXPECT_FLOAT_EQ(f.Ranges[1].Min, 0);
  EXPECT_FLOAT_EQ(f.Ranges[1].Max, 9);
  EXPECT_EQ(f.Names, (Strings{"a", "b"}));

  EXPECT_EQ(f.Target.get(), Find("Later/Deep/Leaf"));
  EXPECT_EQ(f.Buddy.get(), ProbeAt("Later"));  // a component on an inactive object is still found
  EXPECT_EQ(f.Anchor.get(), Find("Later/Deep")->transform());
  ASSERT_TRUE(f.Config);
  EXPECT_EQ(f.Config->Level, 7);
  EXPECT_EQ(f.Config.get(), runtime().FindAsset("TestSettings"));
  EXPECT_EQ(Find("Second")->GetComponent<Fields>()->Config.get(), f.Config.get());  // one asset, shared
  ASSERT_EQ(f.Targets.size(), 2u);
  EXPECT_EQ(f.Targets[0].get(), Find("Later"));
  EXPECT_EQ(f.Targets[1].get(), holder);
  EXPECT_FALSE(f.Nothing);
  EXPECT_TRUE(f.referencesSetAtAwake);

  EXPECT_EQ(holder->layer(), 5);
  EXPECT_EQ(holder->tag(), "Player");
  EXPECT_EQ(holder->transform()->localPosition(), Engine::Vector3(1, 2, 3));
  EXPECT_NEAR(holder->transform()->localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(holder->transform()->localScale(), Engine::Vector3(2, 2, 2));
  EXPECT_FALSE(Find("Later")->activeSelf());
  EXPECT_FALSE(Find("Later/Deep/Leaf")->activeInHierarchy());
}

TEST_F(SceneDataTest, SettersReceiveTheirValuesAndResolvedReferencesBeforeAwake) {
  Load(R"({"objects": [{"name": "Holder", "components": [{"type": "Test.Setters", "Follow": "Later/Leaf", "Level": 3}]},
                       {"name": "Later", "children": [{"name": "Leaf"}]}]})");
  const Setters& s = *Find("Holder")->GetComponent<Setters>();
  EXPECT_EQ(s.followed.get(), Find("Later/Leaf"));
  EXPECT_TRUE(s.followedAtAwake);
  EXPECT_EQ(s.level, 30);
}

struct BadDataCase {
  const char* name;
  std::string objects;  // the "objects" array of the scene
  Strings mentions;     // what the error must name besides the file
};
void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

class BadSceneDataTest : public SceneDataTest, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(BadSceneDataTest, GivesADataErrorNamingWhereAndBuildsNothing) {
  Load(R"({"objects": [{"name": "Before", "components": [{"type": "Test.Probe"}]}]})");
  TakeCalls();
  const std::string scene = R"({"objects": )" + GetParam().objects + "}";
  try {
    runtime().InstantiateSceneData(runtime().activeScene(), J(scene), "levels/bad.json");
    FAIL() << "no error for " << scene;
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("levels/bad.json"), std::string::npos) << what;
    for (const auto& mention : GetParam().mentions) EXPECT_NE(what.find(mention), std::string::npos) << mention << " in: " << what;
  }
  ASSERT_EQ(runtime().activeScene().roots().size(), 1u);
  EXPECT_EQ(runtime().activeScene().roots()[0]->name(), "Before");
  EXPECT_EQ(TakeCalls(), Strings{});  // nothing of the bad data woke
  Step();
  EXPECT_EQ(CallsWith("Before."), (Strings{"Before.Start", "Before.FixedUpdate", "Before.FixedUpdate", "Before.Update",
                                           "Before.LateUpdate"}));
}

// Each case comes after a valid object, so a half-built scene would show.
constexpr const char* k_Good = R"({"name": "Good", "components": [{"type": "Test.Probe"}], "children": [{"name": "Child"}]})";

std::string WithGood(const std::string& broken) { return std::string("[") + k_Good + ", " + broken + "]"; }

// A broken component on the object "Broken", after the valid one.
BadDataCase Bad(const char* name, const std::string& component, Strings mentions) {
  mentions.insert(mentions.begin(), "Broken");
  return BadDataCase{name, WithGood(R"({"name": "Broken", "components": [)" + component + "]}"), std::move(mentions)};
}

BadDataCase Raw(const char* name, const char* objects, Strings mentions) { return BadDataCase{name, objects, std::move(mentions)}; }

// Objects named "Deep", each the only child of the one before.
std::string NestedChildren(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "Deep", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneDataTest,
    ::testing::Values(
        Bad("UnknownComponentType", R"({"type": "Test.Nope"})", {"Test.Nope"}),
        Bad("UnknownField", R"({"type": "Test.Fields", "Speeed": 1})", {"Test.Fields", "Speeed"}),
        Bad("StringForInt", R"({"type": "Test.Fields", "Count": "three"})", {"Count"}),
        Bad("NumberForBool", R"({"type": "Test.Fields", "Flag": 1})", {"Flag"}),
        Bad("NumberForString", R"({"type": "Test.Fields", "Title": 5})", {"Title"}),
        Bad("ShortVector", R"({"type": "Test.Fields", "Offset": [1, 2]})", {"Offset"}),
        Bad("NameForColor", R"({"type": "Test.Fields", "Tint": "red"})", {"Tint"}),
        Bad("NameForEnum", R"({"type": "Test.Fields", "Temper": "Busy"})", {"Temper"}),
        Bad("UnknownFieldOfRecord", R"({"type": "Test.Fields", "Limits": {"Min": 1, "Mx": 2}})",
            {"Test.Fields.Limits.Mx: no field named"}),
        Bad("IntOutOfItsTypesRange", R"({"type": "Test.Fields", "Count": 2147483648})", {"Test.Fields.Count", "2147483648"}),
        Bad("NegativeIntOutOfRange", R"({"type": "Test.Fields", "Count": -2147483649})", {"Test.Fields.Count"}),
        Bad("FractionForInt", R"({"type": "Test.Fields", "Count": 1.5})", {"Test.Fields.Count", "integer"}),
        Bad("WholeFloatPastInt", R"({"type": "Test.Fields", "Count": 2147483648.0})", {"Test.Fields.Count", "integer"}),
        Bad("FloatOutOfItsTypesRange", R"({"type": "Test.Fields", "Speed": 1e308})", {"Test.Fields.Speed", "finite"}),
        Bad("EnumOutOfItsTypesRange", R"({"type": "Test.Fields", "Temper": 4294967296})", {"Test.Fields.Temper"}),
        Bad("BadFieldOfARecordInAList", R"({"type": "Test.Fields", "Ranges": [{"Min": 1}, {"Max": "x"}]})",
            {"Test.Fields.Ranges[1].Max: expected a number"}),
        Bad("BadListElement", R"({"type": "Test.Fields", "Steps": [1, "x"]})", {"Steps"}),
        Bad("ObjectForList", R"({"type": "Test.Fields", "Steps": {"a": 1}})", {"Steps"}),
        Bad("DanglingPath", R"({"type": "Test.Fields", "Target": "Nowhere/Else"})", {"Target", "Nowhere/Else"}),
        Bad("DanglingPathInList", R"({"type": "Test.Fields", "Targets": ["Good", "Good/Missing"]})", {"Targets", "Good/Missing"}),
        Bad("PathWithoutTheComponent", R"({"type": "Test.Fields", "Buddy": "Good/Child"})", {"Buddy", "Good/Child"}),
        Bad("NumberForReference", R"({"type": "Test.Fields", "Target": 3})", {"Target"}),
        Bad("MissingAsset", R"({"type": "Test.Fields", "Config": "asset:NoSuchAsset"})", {"Config", "NoSuchAsset"}),
        Bad("AssetWithoutPrefix", R"({"type": "Test.Fields", "Config": "TestSettings"})", {"Config", "TestSettings"}),
        Bad("EnabledNotABool", R"({"type": "Test.Probe", "enabled": "yes"})", {}),
        Raw("BrokenChild",
            R"([{"name": "Good", "components": [{"type": "Test.Probe"}],
                 "children": [{"name": "Kid", "components": [{"type": "Test.Fields", "Count": false}]}]}])",
            {"Kid", "Count"}),
        Raw("EntryNotAnObject", R"([{"name": "Good"}, 7])", {"objects[1]"}),
        Raw("UnknownKeyOfAnObject", R"([{"name": "Good"}, {"name": "Broken", "colour": "red"}])",
            {"Broken: \"colour\": not a key of a scene object"}),
        Raw("UnknownKeyOfATransform", R"([{"name": "Good"}, {"name": "Broken", "transform": {"posiiton": [0, 0, 0]}}])",
            {"Broken: transform.\"posiiton\""}),
        Raw("LayerOutOfRange", R"([{"name": "Good"}, {"name": "Broken", "layer": 40}])", {"Broken: layer", "0..31"}),
        Raw("ActiveNotABool", R"([{"name": "Good"}, {"name": "Broken", "active": 1}])", {"Broken: active"}),
        Raw("ChildrenNotAList", R"([{"name": "Good"}, {"name": "Broken", "children": {"name": "Kid"}}])",
            {"Broken: children: expected an array"}),
        BadDataCase{"ALongNameIsCutInTheObjectPath",
                    R"([{"name": "Good"}, {"name": ")" + std::string(10000, 'x') + R"(", "layer": 40}])",
                    {std::string(40, 'x') + "...: layer"}},
        BadDataCase{"ChildrenNestedTooDeep", "[" + NestedChildren(200) + "]", {"Deep/Deep", "nested deeper than 64 levels"}},
        Raw("NameNotAString", R"([{"name": "Good"}, {"name": 5}])", {"objects[1]: name: expected a string"}),
        Raw("ChildNameNotAString", R"([{"name": "Good", "children": [{"name": "Kid"}, {"name": 5}]}])",
            {"Good/children[1]: name: expected a string"}),
        Raw("GrandchildEntryNotAnObject", R"([{"name": "Good", "children": [{"name": "Kid", "children": [{}, 7]}]}])",
            {"Good/Kid/children[1]: an object entry must be a JSON object"}),
        BadDataCase{"ALongParentNameIsCutInItsChildsPath",
                    R"([{"name": "Good"}, {"name": ")" + std::string(10000, 'x') + R"(", "children": [{"name": "Kid", "layer": 40}]}])",
                    {std::string(40, 'x') + ".../Kid: layer"}},
        Raw("DanglingPathNamesTheNestedObjectAndField",
            R"([{"name": "Good", "children": [{"name": "Kid", "components": [{"type": "Test.Probe"},
                 {"type": "Test.Fields", "Count": 2, "Target": "Good/Nobody"}]}]}])",
            {"levels/bad.json: Good/Kid: Test.Fields.Target: no object at \"Good/Nobody\""})),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataTest, LoadSceneByBuildIndexReplacesTheScene) {
  WriteBuildList(R"(["Menu", "Level"])");
  WriteScene("Menu", R"({"objects": [{"name": "Title", "components": [{"type": "Test.Probe"}]}]})");
  WriteScene("Level", R"({"name": "Level One", "objects": [{"name": "Board", "components": [{"type": "Test.Probe"}]}]})");
  EXPECT_EQ(runtime().sceneCountInBuildSettings(), 2);

  runtime().LoadScene(0);
  EXPECT_EQ(runtime().activeScene().name(), "Menu");
  EXPECT_EQ(runtime().activeScene().buildIndex(), 0);
  Ref<GameObject> title = Find("Title");
  ASSERT_TRUE(title);
  Step();
  TakeCalls();

  runtime().LoadScene(1);
  EXPECT_EQ(TakeCalls(), (Strings{"Title.OnDisable", "Title.OnDestroy", "Board.Awake", "Board.OnEnable"}));
  EXPECT_FALSE(title);
  EXPECT_EQ(runtime().activeScene().name(), "Level One");
  EXPECT_EQ(runtime().activeScene().buildIndex(), 1);
  ASSERT_EQ(runtime().scenes().size(), 1u);

  runtime().LoadScene("Menu");
  EXPECT_EQ(runtime().activeScene().buildIndex(), 0);
  EXPECT_NE(Find("Title"), nullptr);
  EXPECT_EQ(Find("Board"), nullptr);
}

// A scene file the content check parsed serves its first load with the same
// objects as a load of its own; a file changed since the check is read anew.
TEST_F(SceneDataTest, ASceneCheckedBeforeItsLoadBuildsTheSameSceneAndAChangedFileIsReadAnew) {
  WriteBuildList(R"(["Level"])");
  const std::string level = R"({"name": "Level One", "objects": [{"name": "Board", "components": [{"type": "Test.Fields",
      "Count": 3, "Target": "Board/Piece"}], "children": [{"name": "Piece", "components": [{"type": "Test.Probe"}]}]}]})";
  WriteScene("Level", level);
  const auto file = contentDir() / "scenes" / "Level.json";
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed after the check" : "unchanged");
    runtime().CheckSceneFile(file);
    if (!changed) {
      EXPECT_EQ(Find("Board"), nullptr);  // the check built nothing into the game
    }
    if (changed) WriteScene("Level", R"({"name": "Level Two", "objects": [{"name": "Other"}]})");
    runtime().LoadScene(0);
    EXPECT_EQ(runtime().activeScene().name(), changed ? "Level Two" : "Level One");
    EXPECT_EQ(Find("Other") != nullptr, changed);
    if (changed) continue;
    GameObject* board = Find("Board");
    ASSERT_NE(board, nullptr);
    const auto* fields = board->GetComponent<Fields>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->Count, 3);
    EXPECT_EQ(fields->Target.get(), Find("Board/Piece"));
    // The parse served one load: the next load of the file reads it again.
    WriteScene("Level", level);
  }
  EXPECT_THROW(runtime().CheckSceneFile(contentDir() / "scenes" / "Missing.json"), DataError);
}

TEST_F(SceneDataTest, LoadSceneErrorsNameTheSceneAndKeepTheCurrentOne) {
  WriteBuildList(R"(["Menu", "Missing", "Garbled"])");
  WriteScene("Menu", R"({"objects": [{"name": "Title", "components": [{"type": "Test.Probe"}]}]})");
  WriteScene("Garbled", R"({"objects": [ )");
  runtime().LoadScene(0);

  struct Case {
    const char* name;
    std::function<void()> load;
    std::string mention;
  };
  const std::vector<Case> cases{
      {"index past the list", [&] { runtime().LoadScene(3); }, "3"},
      {"negative index", [&] { runtime().LoadScene(-1); }, "-1"},
      {"listed but no file", [&] { runtime().LoadScene(1); }, "Missing.json"},
      {"not valid JSON", [&] { runtime().LoadScene(2); }, "Garbled.json"},
      {"unknown name", [&] { runtime().LoadScene("Nowhere"); }, "Nowhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.load();
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
    EXPECT_EQ(runtime().activeScene().name(), "Menu");
    EXPECT_NE(Find("Title"), nullptr);
  }
}

TEST_F(SceneDataTest, ALoadRequestedInsideAFrameHappensAtTheFramesEnd) {
  WriteBuildList(R"(["Menu", "Level"])");
  WriteScene("Menu", R"({"objects": [{"name": "Title", "components": [{"type": "Test.Probe"}]}]})");
  WriteScene("Level", R"({"objects": [{"name": "Board", "components": [{"type": "Test.Probe"}]}]})");
  runtime().LoadScene(0);
  runtime().time().fixedDeltaTime = 1000.0f;
  Step();
  TakeCalls();

  When("Title", "Update", [this](Probe&) {
    runtime().LoadScene(1);
    Record(runtime().activeScene().name() + " still active");
  });
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Title.Update", "Menu still active", "Title.LateUpdate", "Title.OnDisable",
                                  "Title.OnDestroy", "Board.Awake", "Board.OnEnable"}));
  EXPECT_EQ(runtime().activeScene().name(), "Level");
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Board.Start", "Board.Update", "Board.LateUpdate"}));
}

TEST_F(SceneDataTest, AFailedLoadInsideAFrameIsReportedAndTheGameGoesOn) {
  WriteBuildList(R"(["Menu"])");
  WriteScene("Menu", R"({"objects": [{"name": "Title", "components": [{"type": "Test.Probe"}]}]})");
  runtime().LoadScene(0);
  When("Title", "Update", [this](Probe&) {
    if (Engine::Time::frameCount() == 1) runtime().LoadScene(5);
  });
  Steps(2);
  const auto errors = log().errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("index 5"), std::string::npos) << errors[0];
  EXPECT_EQ(CountOf("Title.Update"), 2);
}

}  // namespace
