// The extension methods that reach into rendering and widgets: the total
// bounds of a subtree, alpha of materials and labels, and click listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/ExtensionMethods.h"
#include "FoundationFixture.h"

namespace {

using BrevikSDKSlim::ExtensionMethods;
using Engine::Bounds;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

constexpr float k_Tolerance = 1e-4f;

void ExpectVector(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, k_Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, k_Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, k_Tolerance) << what;
}

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

class ExtensionMethodsRenderUiTest : public FoundationTest::EngineFixture {
 protected:
  // An object at a world position, with a unit-cube renderer around its origin
  // when sized, scaled to that size.
  static GameObject* Place(const std::string& name, Vector3 position, GameObject* parent = nullptr,
                           float rendererSize = 0) {
    GameObject* go = Make(name, parent);
    go->transform()->setPosition(position);
    if (rendererSize > 0) {
      auto* renderer = go->AddComponent<Engine::MeshRenderer>();
      renderer->setLocalBounds(Bounds(Vector3(0, 0, 0), Vector3(rendererSize, rendererSize, rendererSize)));
    }
    return go;
  }
};

// ------------------------------------------------------------ ComputeTotalBounds

TEST_F(ExtensionMethodsRenderUiTest, TotalBoundsWithoutAnyRendererIsAPointAtTheTarget) {
  // The target sits below a moved parent, so its world position differs from its local one.
  GameObject* holder = Place("Holder", Vector3(1, 1, 1));
  GameObject* target = Place("Target", Vector3(3, 4, 5), holder);
  Place("Child", Vector3(9, 9, 9), target);

  const Bounds total = ExtensionMethods::ComputeTotalBounds(target->transform());
  ExpectVector(total.center(), Vector3(3, 4, 5), "centre");
  ExpectVector(total.size(), Vector3(0, 0, 0), "size");
}

TEST_F(ExtensionMethodsRenderUiTest, TotalBoundsHoldsTheActiveRenderersAndTheTargetsOwn) {
  struct Case {
    const char* name;
    float targetRenderer;  // 0: none
    bool targetActive;
    Vector3 min, max;
  };
  // Below the target: a child at x = 10 with a 2-unit renderer, under it an
  // inactive grandchild far away with a big renderer, and an active
  // grandchild of an inactive child, which is not active in the hierarchy.
  const Case cases[] = {
      {"own and children", 1, true, Vector3(-0.5f, -1, -1), Vector3(11, 1, 1)},
      // The box starts from the renderers, not from the target's position at x = 100.
      {"no own renderer", 0, true, Vector3(9, -1, -1), Vector3(11, 1, 1)},
      // An inactive target: nothing below it counts, its own renderer still does.
      {"inactive target", 1, false, Vector3(99.5f, -0.5f, -0.5f), Vector3(100.5f, 0.5f, 0.5f)},
  };
  for (const Case& c : cases) {
    runtime().CreateScene(c.name);
    const float x = c.targetRenderer > 0 && c.targetActive ? 0.0f : 100.0f;
    GameObject* target = Place("Target", Vector3(x, 0, 0), nullptr, c.targetRenderer);
    GameObject* child = Place("Child", Vector3(10, 0, 0), target, 2);
    Place("Hidden", Vector3(-500, 0, 0), child, 50)->SetActive(false);
    GameObject* off = Place("Off", Vector3(0, 300, 0), target);
    off->SetActive(false);
    Place("UnderOff", Vector3(0, 300, 0), off, 50);
    target->SetActive(c.targetActive);

    const Bounds total = ExtensionMethods::ComputeTotalBounds(target->transform());
    ExpectVector(total.min(), c.min, std::string(c.name) + " min");
    ExpectVector(total.max(), c.max, std::string(c.name) + " max");
  }
}

// ------------------------------------------------------------ SetAlpha

TEST_F(ExtensionMethodsRenderUiTest, SetAlphaOnAMaterialKeepsItsColour) {
  auto shared = std::make_shared<Engine::Material>("Glass");
  shared->setColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
  auto* first = Make("First")->AddComponent<Engine::MeshRenderer>();
  auto* second = Make("Second")->AddComponent<Engine::MeshRenderer>();
  first->setSharedMaterial(shared);
  second->setSharedMaterial(shared);

  ExtensionMethods::SetAlpha(shared.get(), 0.25f);
  ExpectColor(shared->color(), Color{0.2f, 0.4f, 0.6f, 0.25f}, "shared material");

  // Through the renderer's own material only that renderer changes.
  ExtensionMethods::SetAlpha(first->material(), 0.75f);
  ExpectColor(first->material()->color(), Color{0.2f, 0.4f, 0.6f, 0.75f}, "first renderer");
  ExpectColor(second->sharedMaterial()->color(), Color{0.2f, 0.4f, 0.6f, 0.25f}, "second renderer");
}

TEST_F(ExtensionMethodsRenderUiTest, SetAlphaOnALabelKeepsItsColourAndTint) {
  auto* label = Make("Label")->AddComponent<Engine::Text>();
  label->setColor(Color{0.9f, 0.5f, 0.1f, 1.0f});
  label->CrossFadeColor(Color{1.0f, 1.0f, 1.0f, 0.5f});

  ExtensionMethods::SetAlpha(label, 0.4f);
  ExpectColor(label->color(), Color{0.9f, 0.5f, 0.1f, 0.4f}, "label colour");
  ExpectColor(label->tintColor(), Color{1.0f, 1.0f, 1.0f, 0.5f}, "tint untouched");
  EXPECT_FLOAT_EQ(label->displayedColor().a, 0.4f * 0.5f);

  ExtensionMethods::SetAlpha(Engine::Ref<Engine::Text>(label), 0.8f);
  EXPECT_FLOAT_EQ(label->color().a, 0.8f);
}

TEST_F(ExtensionMethodsRenderUiTest, SetAlphaOnAnAbsentLabelDoesNothing) {
  ExtensionMethods::SetAlpha(static_cast<Engine::Text*>(nullptr), 0.5f);
  ExtensionMethods::SetAlpha(Engine::Ref<Engine::Text>(), 0.5f);

  // A reference to a label destroyed since must not reach the freed label.
  GameObject* go = Make("Gone");
  const Engine::Ref<Engine::Text> gone(go->AddComponent<Engine::Text>());
  runtime().DestroyImmediate(go);
  ASSERT_FALSE(gone);
  ExtensionMethods::SetAlpha(gone, 0.5f);
}

// ------------------------------------------------------------ click listeners

TEST_F(ExtensionMethodsRenderUiTest, ListenersAreAddedAndRemovedOnlyWhenBothArePresent) {
  auto* button = Make("Button")->AddComponent<Engine::Button>();
  int clicks = 0;
  const Engine::Delegate<> listener([&clicks] { ++clicks; });

  ExtensionMethods::AddListener(button, listener);
  button->Press();
  EXPECT_EQ(clicks, 1);

  // Removal goes by identity, so a copy of the listener removes it.
  const Engine::Delegate<> copy = listener;
  ExtensionMethods::RemoveListener(button, copy);
  button->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->onClick.Count(), 0u);

  // Absent button or callback: nothing is added, removed or called.
  ExtensionMethods::AddListener(nullptr, listener);
  ExtensionMethods::AddListener(button, Engine::Delegate<>());
  EXPECT_EQ(button->onClick.Count(), 0u);
  ExtensionMethods::AddListener(button, listener);
  ExtensionMethods::RemoveListener(nullptr, listener);
  ExtensionMethods::RemoveListener(button, Engine::Delegate<>());
  EXPECT_EQ(button->onClick.Count(), 1u);
  button->Press();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
