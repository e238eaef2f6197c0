// Taps: a touch that begins (or a left-button press) sends a ray from the main
// camera, and the nearest collider's object has OnMouseDown called on its
// enabled behaviours, unless the UI takes the pointer first.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

using namespace CoreTest;
using Engine::GameObject;
using Engine::Input;
using Engine::ScriptedInputSource;
using Engine::Vector2;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// Records "<Label>.OnMouseDown" and then runs what the test gave it to do.
class TapTarget : public Engine::MonoBehaviour {
 public:
  std::string Label;
  std::function<void(TapTarget&)> onTap;

  void OnMouseDown() override {
    Record(Label + ".OnMouseDown");
    if (onTap) onTap(*this);
  }

  template <class S>
  static void Describe(S& s) {
    s.Field("Label", &TapTarget::Label);
  }
};

// A camera at (0, 0, -10) looking along +Z at a box in the middle with three
// targets (the second disabled), a wide wall behind it and a small box to the right.
constexpr const char* k_Scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"name": "Box", "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
                                 {"type": "Test.TapTarget", "Label": "Box.A"},
                                 {"type": "Test.TapTarget", "Label": "Box.B", "enabled": false},
                                 {"type": "Test.TapTarget", "Label": "Box.C"}]},
  {"name": "Wall", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "BoxCollider", "size": [6, 6, 1]}, {"type": "Test.TapTarget", "Label": "Wall"}]},
  {"name": "Side", "transform": {"position": [3, 0, 0]},
   "components": [{"type": "BoxCollider"}, {"type": "Test.TapTarget", "Label": "Side"}]}
]})";

const Vector2 k_Centre(540, 960);

class InputTapTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterCameraTypes();
    Engine::RegisterPhysicsTypes();
    Engine::Registry::Get().Component<TapTarget>("Test.TapTarget");
    m_Script = &Input::UseSource<ScriptedInputSource>();
    Load(k_Scene);
    Step();
    TakeCalls();
  }
  void TearDown() override {
    Engine::LayerMask::ResetNames();
    CoreFixture::TearDown();
  }

  ScriptedInputSource& script() { return *m_Script; }
  TapTarget* Target(const std::string& path, int index = 0) {
    std::vector<TapTarget*> all;
    Find(path)->GetComponents(all);
    return all.at(static_cast<std::size_t>(index));
  }
  Vector2 PixelOf(const std::string& path) {
    return Vector2(Engine::Camera::main()->WorldToScreenPoint(Find(path)->transform()->position()));
  }
  Strings Taps() { return CallsWith(".OnMouseDown"); }

 private:
  ScriptedInputSource* m_Script = nullptr;
};

TEST_F(InputTapTest, TapCallsEveryEnabledBehaviourOfTheNearestHitOnce) {
  script().Down(0, k_Centre);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Box.A.OnMouseDown", "Box.C.OnMouseDown"}));
  // Holding, moving and lifting the finger are not taps.
  Step();
  script().MoveTo(0, PixelOf("Side"));
  Step();
  Step();
  script().Lift(0);
  Step();
  Step();
  EXPECT_EQ(Taps(), Strings{});
  // A tap where nothing is.
  script().Tap(1, {20, 20});
  Steps(2);
  EXPECT_EQ(Taps(), Strings{});
}

TEST_F(InputTapTest, WhatATapAtTheCentreReaches) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    Strings taps;
  };
  const std::vector<Case> cases = {
      {"the box in front", nullptr, {"Box.A.OnMouseDown", "Box.C.OnMouseDown"}},
      {"box collider disabled", [this] { Find("Box")->GetComponent<Engine::BoxCollider>()->setEnabled(false); },
       {"Wall.OnMouseDown"}},
      {"box inactive", [this] { Find("Box")->SetActive(false); }, {"Wall.OnMouseDown"}},
      {"box on the Ignore Raycast layer",
       [this] { Find("Box")->setLayer(Engine::LayerMask::NameToLayer("Ignore Raycast")); },
       {"Wall.OnMouseDown"}},
      {"every box behaviour disabled",
       [this] {
         Target("Box", 0)->setEnabled(false);
         Target("Box", 2)->setEnabled(false);
       },
       {}},  // the box still takes the ray
      {"no camera tagged main", [this] { Find("Main Camera")->setTag("Untagged"); }, {}},
      {"main camera disabled",
       [this] { Find("Main Camera")->GetComponent<Engine::Camera>()->setEnabled(false); }, {}},
      {"far plane short of the box",
       [this] { Find("Main Camera")->GetComponent<Engine::Camera>()->setFarClipPlane(5); }, {}},
      {"UI takes the pointer", [] { Input::system().PointerOverUI = [](Vector2) { return true; }; },
       {}},
      {"UI leaves the pointer", [] { Input::system().PointerOverUI = [](Vector2) { return false; }; },
       {"Box.A.OnMouseDown", "Box.C.OnMouseDown"}},
  };
  for (const Case& c : cases) {
    Load(k_Scene);
    Input::system().PointerOverUI = nullptr;
    if (c.setup) c.setup();
    Step();
    TakeCalls();
    script().Tap(0, k_Centre);
    Step();
    EXPECT_EQ(Taps(), c.taps) << c.name;
    Step();
    TakeCalls();
  }
}

TEST_F(InputTapTest, UiClaimIsAskedPerPointAndBlocksOnlyWhatItClaims) {
  std::vector<Vector2> asked;
  Input::system().PointerOverUI = [&](Vector2 p) {
    asked.push_back(p);
    return p.x < 540;
  };
  const Vector2 leftOfBox(450, 960);  // still on the box, on the claimed half
  const Vector2 side = PixelOf("Side");
  script().Tap(0, leftOfBox).Tap(1, side);
  Step();
  EXPECT_EQ(Taps(), (Strings{"Side.OnMouseDown"}));
  EXPECT_EQ(asked, (std::vector<Vector2>{leftOfBox, side}));
  Step();
  EXPECT_EQ(asked.size(), 2u) << "only taps ask";

  // A claim that throws is reported and the tap goes nowhere.
  Input::system().PointerOverUI = [](Vector2) -> bool { throw std::runtime_error("widget tree broken"); };
  TakeCalls();
  script().Tap(0, side);
  Step();
  EXPECT_EQ(Taps(), Strings{});
  EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(InputTapTest, EachFingerThatBeginsTapsInTouchOrder) {
  script().Down(5, PixelOf("Side")).Down(2, k_Centre);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Side.OnMouseDown", "Box.A.OnMouseDown", "Box.C.OnMouseDown"}));
  // A second finger while the first rests: only the new one taps.
  script().Down(7, PixelOf("Side"));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Side.OnMouseDown"}));
}

TEST_F(InputTapTest, LeftButtonPressTapsToo) {
  script().Click(PixelOf("Side"));
  Step();
  EXPECT_EQ(Taps(), (Strings{"Side.OnMouseDown"}));
  Steps(3);
  script().MouseMoveTo(k_Centre).MouseDown(1);
  Step();
  EXPECT_EQ(Taps(), (Strings{"Side.OnMouseDown"})) << "the right button does not tap";
}

TEST_F(InputTapTest, TapArrivesBeforeTheFramesUpdates) {
  Find("Box")->AddComponent<Probe>();
  Step();
  TakeCalls();
  script().Tap(0, k_Centre);
  Step();
  Strings calls = TakeCalls();
  // After the fixed steps, before Update.
  std::erase_if(calls, [](const std::string& c) { return c.find("Box") != 0; });
  std::erase(calls, "Box.FixedUpdate");
  EXPECT_EQ(calls, (Strings{"Box.A.OnMouseDown", "Box.C.OnMouseDown", "Box.Update", "Box.LateUpdate"}));
}

TEST_F(InputTapTest, ReceiversMayDestroyOrBreakDuringTheTap) {
  // The first receiver destroys its object: the others on it are not called,
  // and the object goes at the end of the frame.
  Target("Box", 0)->onTap = [](TapTarget& t) { Engine::Destroy(t.gameObject()); };
  script().Tap(0, k_Centre);
  Step();
  EXPECT_EQ(Taps(), (Strings{"Box.A.OnMouseDown"}));
  EXPECT_EQ(Find("Box"), nullptr);
  Step();  // the finger lifts
  TakeCalls();

  // A receiver that throws is reported; the next one is still called.
  Target("Wall", 0)->onTap = [](TapTarget&) { throw std::runtime_error("tap handler failed"); };
  Find("Wall")->AddComponent<TapTarget>()->Label = "Wall.Second";
  script().Tap(0, k_Centre);
  Step();
  EXPECT_EQ(Taps(), (Strings{"Wall.OnMouseDown", "Wall.Second.OnMouseDown"}));
  EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(InputTapTest, NothingIsTappedUnderACover) {
  Input::system().Cover();
  script().Tap(0, k_Centre).Click(PixelOf("Side"));
  Steps(3);
  EXPECT_EQ(Taps(), Strings{});
  Input::system().Uncover();
  script().Tap(0, k_Centre);
  Step();
  EXPECT_EQ(Taps(), (Strings{"Box.A.OnMouseDown", "Box.C.OnMouseDown"}));
}

}  // namespace
