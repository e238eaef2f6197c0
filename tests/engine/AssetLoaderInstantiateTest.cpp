// Instances of object templates: nested children and components, references
// that stay inside the instance, placement at the root or under a parent before
// the creation steps run, and templates that cannot be built.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace {

using namespace CoreTest;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// A component whose only field is an object reference, written in JSON as a path, so the tests can
// see which object a path in a template ends up at.
class Pointer : public Engine::MonoBehaviour {
 public:
  Ref<GameObject> Target;
  template <class S>
  static void Describe(S& s) {
    s.Field("Target", &Pointer::Target);
  }
};

// The Target path begins at the template's own root name, although the instance is later called
// "Room(Clone)". The two probes sit at the root and two levels down, so the call lists show the
// order between parent and descendant.
constexpr const char* k_Room = R"({"name": "Room", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
  "components": [{"type": "Test.Probe", "Label": "RoomProbe"}, {"type": "Test.Pointer", "Target": "Room/Box/Lid"}],
  "children": [
    {"name": "Box", "transform": {"position": [0, 1, 0]}, "components": [
       {"type": "MeshRenderer", "materials": [{"name": "Cardboard"}]},
       {"type": "Animator", "states": [{"name": "Box_Open_Knife", "length": 0.8}]}],
     "children": [{"name": "Lid", "components": [{"type": "Test.Probe", "Label": "LidProbe"}]}]}]})";

class InstantiateTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The component types named in the template must be registered before it is instantiated; an
    // unregistered type makes the whole template fail.
    Engine::RegisterRenderTypes();
    Engine::Registry::Get().Component<Pointer>("Test.Pointer");
    // The scene has its own "Room/Box/Lid": references in the template must not reach it.
    Load(R"({"objects": [{"name": "Room", "children": [{"name": "Box", "children": [{"name": "Lid"}]}]},
                         {"name": "Shelf", "transform": {"position": [10, 0, 0], "scale": [3, 3, 3]}}]})");
    TakeCalls();
  }
  // With no parent the instance becomes a root of the active scene. Each call parses the text
  // afresh.
  GameObject* Make(Engine::Transform* parent = nullptr) {
    return runtime().Service<Engine::AssetLoader>().Instantiate(J(k_Room), parent);
  }
};

TEST_F(InstantiateTest, BuildsNestedChildrenAndComponentsAtTheEndOfTheActiveScene) {
  std::string nameAtAwake;
  When("RoomProbe", "Awake", [&](Probe& p) { nameAtAwake = p.gameObject()->name(); });
  GameObject* room = Make();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name(), "Room(Clone)");
  EXPECT_EQ(nameAtAwake, "Room(Clone)");  // the creation steps ran once it was in place
  const auto& roots = runtime().activeScene().roots();
  // The fixture's Room and Shelf, and then the new instance.
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots.back().get(), room);
  EXPECT_EQ(room->transform()->position(), Vector3(1, 2, 3));

  Engine::Transform* box = room->transform()->Find("Box");
  Engine::Transform* lid = room->transform()->Find("Box/Lid");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(box->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->name(), "Cardboard");
  EXPECT_TRUE(box->GetComponent<Engine::Animator>()->HasState("Box_Open_Knife"));
  EXPECT_EQ(lid->GetComponent<Probe>()->Label, "LidProbe");
  // The scene holds a lid at the same path, so the check compares the object itself and not its
  // name.
  EXPECT_EQ(room->GetComponent<Pointer>()->Target.get(), lid->gameObject());
  // The root gets both Awake and OnEnable before the lid gets either. Start is not among them; it
  // waits for the next frame.
  EXPECT_EQ(TakeCalls(), (Strings{"RoomProbe.Awake", "RoomProbe.OnEnable", "LidProbe.Awake", "LidProbe.OnEnable"}));
  Step(0.01);  // shorter than a physics step
  EXPECT_EQ(TakeCalls(), (Strings{"RoomProbe.Start", "LidProbe.Start", "RoomProbe.Update", "LidProbe.Update",
                                  "RoomProbe.LateUpdate", "LidProbe.LateUpdate"}));
}

TEST_F(InstantiateTest, EveryInstanceIsItsOwn) {
  GameObject* first = Make();
  GameObject* second = Make();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  GameObject* secondLid = second->transform()->Find("Box/Lid")->gameObject();
  // Both instances have the same names throughout, so only comparing pointers can tell whether a
  // reference crossed from one to the other.
  EXPECT_EQ(second->GetComponent<Pointer>()->Target.get(), secondLid);
  EXPECT_NE(first->GetComponent<Pointer>()->Target.get(), secondLid);
  Engine::Destroy(first);
  // Destroy is deferred, so a frame has to pass before the checks can show that the second
  // instance outlived the first.
  Step();
  EXPECT_NE(second->transform()->Find("Box/Lid"), nullptr);
  EXPECT_EQ(second->GetComponent<Pointer>()->Target.get(), secondLid);
}

TEST_F(InstantiateTest, UnderAParentItKeepsTheTemplatesLocalPlacement) {
  GameObject* shelf = Find("Shelf");
  GameObject* room = Make(shelf->transform());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->parent(), shelf);
  EXPECT_EQ(room->transform()->localPosition(), Vector3(1, 2, 3));
  // The shelf stands at (10, 0, 0) with scale 3, so the local (1, 2, 3) becomes (10 + 3, 6, 9) in
  // the world.
  EXPECT_EQ(room->transform()->position(), Vector3(13, 6, 9));
  // Still only Room and Shelf: an instance made under a parent is not listed as a root as well.
  EXPECT_EQ(runtime().activeScene().roots().size(), 2u);
  EXPECT_EQ(CountOf("RoomProbe.Awake"), 1);
}

TEST_F(InstantiateTest, UnderAnInactiveParentTheCreationStepsWaitForActivation) {
  GameObject* shelf = Find("Shelf");
  shelf->SetActive(false);
  GameObject* room = Make(shelf->transform());
  ASSERT_NE(room, nullptr);
  // The instance's own flag stays on. It is the inactive shelf above it that holds back Awake and
  // OnEnable.
  EXPECT_TRUE(room->activeSelf());
  EXPECT_TRUE(TakeCalls().empty());
  shelf->SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"RoomProbe.Awake", "RoomProbe.OnEnable", "LidProbe.Awake", "LidProbe.OnEnable"}));
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesAnInactiveInstance) {
  Engine::Json inactive = J(k_Room);
  // Here the instance's own flag is off, so activating the instance itself, not a parent, is what
  // wakes it.
  inactive["active"] = false;
  GameObject* room = runtime().Service<Engine::AssetLoader>().Instantiate(inactive);
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->activeSelf());
  EXPECT_TRUE(TakeCalls().empty());
  room->SetActive(true);
  EXPECT_EQ(CountOf("RoomProbe.Awake"), 1);
}

struct BrokenTemplate {
  const char* name;
  const char* json;
  // Text that the one logged error must contain, so that the message points to the cause.
  const char* mention;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BrokenTemplate& c, std::ostream* os) { *os << c.name; }

class BrokenTemplateTest : public InstantiateTest, public ::testing::WithParamInterface<BrokenTemplate> {};

TEST_P(BrokenTemplateTest, GivesNullLogsAndLeavesTheSceneAsItWas) {
  GameObject* made = Engine::InstantiateTemplate(J(GetParam().json));
  EXPECT_EQ(made, nullptr);
  const Strings errors = log().errors();
  // Must be an ASSERT: the next check reads errors[0], which does not exist if nothing was logged.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().mention), std::string::npos) << errors[0];
  // Checked before Make below, which adds a third root of its own.
  EXPECT_EQ(runtime().activeScene().roots().size(), 2u);
  EXPECT_TRUE(TakeCalls().empty());  // nothing half-built was woken
  EXPECT_NE(Make(), nullptr);        // and templates still work
}

// No name generator is given, so GoogleTest numbers the cases and their names may contain spaces.
// In the first case the bad component sits in a child, below a root whose probe is valid, and that
// probe must not wake. In the second, Shelf does exist in the scene, yet a template may not refer
// to it.
INSTANTIATE_TEST_SUITE_P(
    Causes, BrokenTemplateTest,
    ::testing::Values(
        BrokenTemplate{"unknown component",
                       R"({"name": "Room", "components": [{"type": "Test.Probe"}], "children": [{"name": "Box",
                           "components": [{"type": "NoSuchComponent"}]}]})",
                       "NoSuchComponent"},
        BrokenTemplate{"reference outside the template",
                       R"({"name": "Crate", "components": [{"type": "Test.Pointer", "Target": "Shelf"}]})", "Shelf"},
        BrokenTemplate{"bad field", R"({"name": "Room", "components": [{"type": "MeshRenderer", "bounds": 3}]})",
                       "MeshRenderer.bounds"},
        BrokenTemplate{"not an object", R"([{"name": "Room"}])", "not a JSON object"}));

}  // namespace
