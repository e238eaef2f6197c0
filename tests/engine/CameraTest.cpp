// The perspective camera: its projection between screen pixels and world
// points, its axes, and which camera counts as the main one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {

using namespace CoreTest;
using Engine::Camera;
using Engine::GameObject;
using Engine::Screen;
using Engine::Vector3;

constexpr float k_Pixel = 1e-2f;  // round trips stay well within a hundredth of a pixel

// Compares each component by itself, so a failure shows which axis is off; the text tells which
// row of a table it came from.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterCameraTypes();
  }

  // With only a name given, the camera sits at the origin, looks along +Z and is tagged as the
  // main one. A test that needs a camera main() must pass over gives another tag.
  Camera* MakeCamera(const std::string& name, const Vector3& position = {}, const Vector3& euler = {},
                     const std::string& tag = Camera::k_MainCameraTag) {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(position);
    go->transform()->setEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

struct Placement {
  const char* name;
  Vector3 position;
  Vector3 euler;
};

// Shared by the round-trip and centre-ray tests. The rows add offset, turn about all three axes,
// and a pitch of 90 degrees, where Euler angles lose one degree of freedom.
const Placement k_Placements[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"moved", {3, -2, -10}, {0, 0, 0}},
    {"moved and turned", {1, 2, -10}, {30, -45, 10}},
    {"looking straight down", {0, 12, 0}, {90, 0, 0}},
    {"turned round and rolled", {-4, 1, 6}, {-15, 180, 90}},
};

TEST_F(CameraTest, DefaultsFollowTheScreen) {
  Camera* camera = MakeCamera("Cam");
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 1000.0f);
  // The fixture's screen is 1080 x 1920; the pixel positions used in the other tests, such as the
  // centre (540, 960), rely on that.
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  EXPECT_EQ(Screen::dpi(), 0.0f);
  EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 1080, 1920));

  Screen::SetResolution(1920, 1080);
  // The camera was made before the resolution changed, so its size has to come from the current
  // screen and not from a value stored at creation.
  EXPECT_EQ(camera->pixelWidth(), 1920);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
  EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 1920, 1080));  // follows the screen until set
  Screen::setSafeArea(Engine::Rect(0, 40, 1920, 1000));
  Screen::SetResolution(800, 600);
  // A safe area that was set by hand stays as it is, even where it is larger than the new 800 x
  // 600 screen, until ResetSafeArea ties it to the screen again.
  EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 40, 1920, 1000));
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 800, 600));
}

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePixelAtEveryDepth) {
  // Two opposite corners, the centre, a fractional position and a point near an edge. Their z is
  // replaced by each depth in turn.
  const Vector3 pixels[] = {{0, 0, 0}, {1080, 1920, 0}, {540, 960, 0}, {17.5f, 1803.25f, 0}, {1000, 12, 0}};
  const float depths[] = {0.3f, 1.0f, 9.5f, 250.0f};
  for (const Placement& p : k_Placements) {
    Camera* camera = MakeCamera(p.name, p.position, p.euler);
    for (const Vector3& pixel : pixels) {
      for (float depth : depths) {
        const Vector3 screen(pixel.x, pixel.y, depth);
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const std::string what = std::string(p.name) + " pixel (" + std::to_string(pixel.x) + ", " +
                                 std::to_string(pixel.y) + ") depth " + std::to_string(depth);
        // The allowance grows with depth, as rounding in the world point does: 0.01 pixel near the
        // camera, 0.035 at depth 250.
        ExpectNear(camera->WorldToScreenPoint(world), screen, k_Pixel * (1 + depth / 100), what);
        // The depth is the distance along the camera's forward axis.
        const Vector3 forward = camera->transform()->rotation() * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::dot(world - p.position, forward), depth, 1e-3f) << what;
        // The ray through the pixel passes through that world point.
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin();
        // For a unit direction, the length of this cross product is the point's distance from the
        // ray's line. It says nothing about which side of the origin the point is on, so the next
        // check is needed as well.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction())), 0.0f, 1e-3f * (1 + depth)) << what;
        // At depth 0.3 the point lies on the near plane, where the ray starts, so the product is
        // about 0 and may come out slightly negative.
        EXPECT_GT(glm::dot(toPoint, ray.direction()), -1e-4f) << what;
      }
    }
    // Removed at once, so that the cameras of earlier rows do not pile up in the scene.
    Engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
  const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 20}, {-3, 4, 7.25f}, {0.01f, 0.02f, 1}};
  for (const Placement& p : k_Placements) {
    Camera* camera = MakeCamera(p.name, p.position, p.euler);
    for (const Vector3& local : points) {
      // The points are given in front of the camera, in its own axes.
      const Vector3 world = p.position + camera->transform()->rotation() * local;
      const Vector3 screen = camera->WorldToScreenPoint(world);
      // The points are in the camera's own axes, so their z is already the depth the projection
      // must report.
      EXPECT_NEAR(screen.z, local.z, 1e-3f) << p.name;
      ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, p.name);
    }
    Engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, CentrePixelRayIsTheForwardAxisFromTheNearPlane) {
  for (const Placement& p : k_Placements) {
    Camera* camera = MakeCamera(p.name, p.position, p.euler);
    // Worked out from the row's angles and not read from the camera's transform, so a wrong
    // rotation stored there would show too.
    const Vector3 forward = Engine::Euler(p.euler) * Vector3(0, 0, 1);
    const Engine::Ray ray = camera->ScreenPointToRay(Vector3(540, 960, 0));
    ExpectNear(ray.direction(), forward, 1e-5f, p.name);
    // 0.3 is the default near plane. Looking straight down from (0, 12, 0), the ray starts at (0,
    // 11.7, 0).
    ExpectNear(ray.origin(), p.position + forward * 0.3f, 1e-5f, p.name);
    // Its z plays no part.
    ExpectNear(camera->ScreenPointToRay(Vector3(540, 960, 55)).direction(), forward, 1e-5f, p.name);
    Engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, ScreenAxesGrowRightAndUpAndTheEdgesFollowTheFieldOfView) {
  // At identity: +X is right, +Y is up, +Z away. With a 90 degree vertical field
  // of view the top edge at depth 10 is 10 up, and the side edge 10 * aspect across.
  Camera* camera = MakeCamera("Cam");
  camera->setFieldOfView(90);
  const float aspect = 1080.0f / 1920.0f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  // In the last row half the view's height at depth 20 is 20, so 5 up is a quarter of the upper
  // half: 960 / 4 = 240 pixels. Across, it is likewise a quarter of 540, which is 135.
  const Case cases[] = {
      {{0, 0, 10}, {540, 960, 10}},
      {{0, 10, 10}, {540, 1920, 10}},
      {{0, -10, 10}, {540, 0, 10}},
      {{10 * aspect, 0, 10}, {1080, 960, 10}},
      {{-10 * aspect, -10, 10}, {0, 0, 10}},
      {{5 * aspect, 5, 20}, {540 + 135, 960 + 240, 20}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, k_Pixel, "identity camera");
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-4f, "identity camera");
  }
}

TEST_F(CameraTest, TurnedCameraKeepsItsOwnRightAndUp) {
  // Turned 90 degrees about Y the camera looks along +X; its right is then -Z.
  Camera* camera = MakeCamera("Cam", {0, 0, 0}, {0, 90, 0});
  const Vector3 ahead = camera->WorldToScreenPoint({10, 0, 0});
  ExpectNear(ahead, {540, 960, 10}, k_Pixel, "ahead");
  // With the camera's right along -Z, a point at z = -1 must land right of the centre and one at z
  // = 1 left of it.
  EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 540.0f);
  EXPECT_LT(camera->WorldToScreenPoint({10, 0, 1}).x, 540.0f);
  EXPECT_GT(camera->WorldToScreenPoint({10, 1, 0}).y, 960.0f);
  // Behind the camera the depth is negative.
  EXPECT_NEAR(camera->WorldToScreenPoint({-4, 0, 0}).z, -4.0f, 1e-5f);

  // A parent's turn and offset count too; its scale does not.
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->setPosition({0, 0, 5});
  rig->transform()->setEulerAngles({0, 90, 0});
  // If the scale entered the projection, the depth of 10 expected below would come out
  // differently.
  rig->transform()->setLocalScale({3, 3, 3});
  // With false the local values are kept and the world pose is not, so the camera moves with its
  // new parent. Its local position and angles are then set outright.
  camera->transform()->SetParent(rig->transform(), false);
  camera->transform()->setLocalPosition({0, 0, 0});
  camera->transform()->setLocalEulerAngles({0, 90, 0});  // now looks along -Z from (0, 0, 5)
  // The rig's 90 degrees and the camera's own 90 add up to a half turn. From z = 5 looking along
  // -Z, the point at z = -5 is 10 ahead.
  ExpectNear(camera->WorldToScreenPoint({0, 0, -5}), {540, 960, 10}, k_Pixel, "parented");
  ExpectNear(camera->ScreenPointToRay(Vector3(540, 960, 0)).direction(), {0, 0, -1}, 1e-5f, "parented");
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged", {}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  // The list keeps the order of creation and includes cameras with other tags; main() passes over
  // the untagged one at its head.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  first->setEnabled(true);
  // Switching a camera off and on again does not cost it its place before "Second".
  EXPECT_EQ(Camera::main(), first);

  GameObject* parent = GameObject::Create("Parent");
  first->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // The camera itself is still enabled here; an inactive parent is enough to rule it out.
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, second}));
  parent->SetActive(true);
  EXPECT_EQ(Camera::main(), first);

  // Being destroyed it no longer counts, and once gone it has left the list.
  Engine::Destroy(parent);
  // Read before the next step, when the destruction is pending: main() must already skip the
  // camera under the destroyed parent.
  EXPECT_EQ(Camera::main(), second);
  Step();
  // After the step, "Untagged" and "Second" are left.
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, SceneDataSetsTheLens) {
  Load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -10]},
     "components": [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": -1}]}
  ]})");
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->name(), "Main Camera");
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 200.0f);
  EXPECT_FLOAT_EQ(camera->depth(), -1.0f);
  // The field of view is vertical, so half of 45 degrees reaches the top edge. From z = -10 the
  // plane z = 0 is at depth 10, where that edge is 10 * tan(22.5°), about 4.14, above the camera's
  // height of 1.
  const float top = 10 * std::tan(22.5f * Engine::Mathf::Deg2Rad);
  ExpectNear(camera->WorldToScreenPoint({0, 1 + top, 0}), {540, 1920, 10}, k_Pixel, "scene camera");
}

}  // namespace
