// Finding components by type: by the concrete type a component records when it
// is added, by a base type, by an interface beside the engine's classes, and
// for a component attached without its type being known (then by a cast), and
// the lifecycle of such a component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::Behaviour;
using Engine::Canvas;
using Engine::Component;
using Engine::GameObject;
using Engine::MonoBehaviour;
using Engine::RectTransform;
using Engine::Transform;

// An interface a component may carry beside the engine's classes.
class Marked {
 public:
  virtual ~Marked() = default;
};

// A probe of a type below the probe's, carrying the interface.
class MarkedProbe : public Probe, public Marked {};

// A plain component: no lifecycle calls.
class Plain : public Component {};

class ComponentLookupTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterUiTypes();
  }
};

// What each lookup finds on an object holding a transform, a plain component,
// a probe of a derived type and a canvas: the component itself (as its own
// type or any base) or nothing.
TEST_F(ComponentLookupTest, ALookupFindsAComponentByItsOwnTypeOrAnyBase) {
  GameObject* go = GameObject::Create("Holder");
  Plain* plain = go->AddComponent<Plain>();
  MarkedProbe* probe = go->AddComponent<MarkedProbe>();
  Canvas* canvas = go->AddComponent<Canvas>();  // its Awake adds the RectTransform it drives
  GameObject* bare = GameObject::Create("Bare");
  struct Case {
    const char* type;
    const void* found;
    const void* expected;
  };
  const Case cases[] = {
      {"Transform", go->GetComponent<Transform>(), go->transform()},
      {"Plain", go->GetComponent<Plain>(), plain},
      {"MarkedProbe", go->GetComponent<MarkedProbe>(), probe},
      {"Probe (a base)", go->GetComponent<Probe>(), static_cast<Probe*>(probe)},
      {"MonoBehaviour (the first one)", go->GetComponent<MonoBehaviour>(), static_cast<MonoBehaviour*>(probe)},
      {"Behaviour (the first one)", go->GetComponent<Behaviour>(), static_cast<Behaviour*>(probe)},
      {"Marked (an interface)", go->GetComponent<Marked>(), static_cast<Marked*>(probe)},
      {"const Plain", go->GetComponent<const Plain>(), plain},
      {"Canvas (final)", go->GetComponent<Canvas>(), canvas},
      {"RectTransform (final)", go->GetComponent<RectTransform>(), go->components().back().get()},
      {"Canvas on a bare object", bare->GetComponent<Canvas>(), nullptr},
      {"RectTransform on a bare object", bare->GetComponent<RectTransform>(), nullptr},
      {"Probe on a bare object", bare->GetComponent<Probe>(), nullptr},
      {"Marked on a bare object", bare->GetComponent<Marked>(), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;

  std::vector<MonoBehaviour*> behaviours;
  go->GetComponents(behaviours);
  EXPECT_EQ(behaviours, (std::vector<MonoBehaviour*>{probe, canvas}));
  EXPECT_TRUE(probe->isMonoBehaviour());
  EXPECT_FALSE(plain->isMonoBehaviour());

  runtime().Destroy(canvas);
  EXPECT_EQ(go->GetComponent<Canvas>(), nullptr) << "a component marked for destruction is not found";
}

// A component made elsewhere and attached as a Component has no recorded type:
// lookups cast, and a behaviour among them still gets its whole lifecycle.
TEST_F(ComponentLookupTest, AComponentAttachedWithoutItsTypeIsFoundAndLivesItsLifecycle) {
  GameObject* go = GameObject::Create("Holder");
  auto made = std::make_unique<MarkedProbe>();
  made->Label = "Attached";
  MarkedProbe* probe = made.get();
  go->Attach(std::move(made));
  auto plainMade = std::make_unique<Plain>();
  Plain* plain = plainMade.get();
  go->Attach(std::move(plainMade));

  EXPECT_EQ(go->GetComponent<MarkedProbe>(), probe);
  EXPECT_EQ(go->GetComponent<Probe>(), probe);
  EXPECT_EQ(go->GetComponent<Marked>(), static_cast<Marked*>(probe));
  EXPECT_EQ(go->GetComponent<Plain>(), plain);
  EXPECT_TRUE(probe->isMonoBehaviour());
  EXPECT_FALSE(plain->isMonoBehaviour());

  Step(0.01);  // shorter than a fixed step: Start, Update and LateUpdate only
  probe->setEnabled(false);
  probe->setEnabled(true);
  runtime().Destroy(go);
  Step(0.01);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Attached.Awake", "Attached.OnEnable", "Attached.Start",
                                                   "Attached.Update", "Attached.LateUpdate", "Attached.OnDisable",
                                                   "Attached.OnEnable", "Attached.OnDisable", "Attached.OnDestroy"}));
}

}  // namespace
