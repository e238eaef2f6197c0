/*
 * Builds small test rooms as JSON and plays them through scripted touches, so that level tests run
 * the real box, drag and countdown code. BuildRoom turns a RoomSpec into a template and PlaceRoom
 * instantiates it, while EnterRoom goes through the loader instead. The accessors start from the
 * current room, so one must be loaded before they are used. A play then runs in order: StartLevel,
 * OpenBox, ThrowNext and Place for an item, with PlayThrough doing everything after the start.
 * Helpers step the runtime themselves and wait out the animation they trigger, which ties their
 * waits to the durations in the template.
 */
#include "LevelTestKit.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"

using Engine::GameObject;
using Engine::Json;
using Engine::Vector2;
using Engine::Vector3;

namespace LevelTest {
namespace {

// Silhouette positions, handed out by item index and reused from the start after the fifth: item 5
// gets 5 % 5 = 0 and shares the first item's spot.
const Vector3 k_Spots[] = {{-2.2f, 6.5f, 2}, {2.2f, 6.5f, 2}, {-2.2f, 3.2f, 2}, {2.2f, 3.2f, 2}, {0, 8, 2}};

// The item starts inactive and turned 30 degrees, distinct from the silhouette's 10 and the front
// rotation's 180, so a test can tell from the angle which rotation was applied. The Trim child
// carries a second Outline, so effects on outlines have to reach children too.
Json Item(const RoomSpec& spec, const std::string& name) {
  Json components = Json::array({
      {{"type", "BoxCollider"}, {"size", {0.8, 0.8, 0.8}}},
      {{"type", "MeshRenderer"}, {"materials", Json::array({{{"name", name}}})}},
      {{"type", "Animator"}, {"states", Json::array({{{"name", "Hover"}, {"length", 1}, {"loop", true}}})}},
      {{"type", "Outline"}},
  });
  // Names listed in bareItems get no RotationValueObj, which gives the tests an item that has no
  // front rotation to turn to.
  if (std::find(spec.bareItems.begin(), spec.bareItems.end(), name) == spec.bareItems.end())
    components.push_back({{"type", "RotationValueObj"}, {"rotationValue", {0, 180, 0}}});
  return {{"name", name}, {"active", false}, {"layer", 8},
          {"transform", {{"rotation", {0, 30, 0}}}}, {"components", components},
          {"children", Json::array({{{"name", "Trim"}, {"components", Json::array({{{"type", "Outline"}}})}}})}};
}

Json Silhouette(const std::string& name, const Vector3& spot) {
  return {{"name", name}, {"active", false}, {"layer", 9},
          {"transform", {{"position", {spot.x, spot.y, spot.z}}, {"rotation", {0, 10, 0}}}},
          {"components", Json::array({{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}, {"size", {1.1, 1.1, 0.2}}}})}};
}

}  // namespace

// References are paths that begin with the room's own name, such as Room/Items/Cup for a room
// called Room. Items and silhouettes are filled in the same loop, so equal indexes in dragObjs and
// transparentObjs belong to the same name.
Json BuildRoom(const RoomSpec& spec) {
  const std::string& r = spec.name;
  Json items = Json::array(), silhouettes = Json::array(), itemRefs = Json::array(), silhouetteRefs = Json::array();
  for (std::size_t i = 0; i < spec.items.size(); ++i) {
    const std::string& name = spec.items[i];
    items.push_back(Item(spec, name));
    silhouettes.push_back(Silhouette(name, k_Spots[i % std::size(k_Spots)]));
    itemRefs.push_back(r + "/Items/" + name);
    silhouetteRefs.push_back(r + "/Silhouettes/" + name);
  }
  Json box = {{"type", "BoxObjectsThorw"},
              {"transparentObjs", silhouetteRefs},
              {"dragObjs", itemRefs},
              {"moveDownPosition", r + "/Box/MoveDown"},
              {"moveUpPosition", r + "/MoveUp"},
              {"particles", r + "/PlaceParticles"},
              {"particlesBoxUp", r + "/Box/BoxUp"},
              {"animator", r + "/Box"},
              {"durationMove", 1}};
  // Each optional reference needs its matching child, added further down under the same condition;
  // change the two together.
  if (spec.hand) box["handGuide"] = r + "/Hand";
  if (!spec.interactive.empty()) box["interactiveObject"] = r + "/" + spec.interactive;
  Json children = Json::array({
      {{"name", "Box"},
       {"components",
        Json::array({{{"type", "BoxCollider"}, {"center", {0, 0.6, 0}}, {"size", {1.6, 1.2, 1.6}}},
                     {{"type", "Animator"},
                      {"states", Json::array({{{"name", "Closed"}, {"length", 1}, {"loop", true}},
                                              {{"name", "Box_Open_Knife"}, {"length", 0.8}},
                                              {{"name", "1tap_Open"}, {"length", 0.6}},
                                              {{"name", "Box_Hide"}, {"length", 0.5}}})}},
                     box})},
       {"children", Json::array({{{"name", "MoveDown"}, {"transform", {{"position", {0, 0.6, 0}}}}},
                                 {{"name", "BoxUp"}, {"active", false},
                                  {"components", Json::array({{{"type", "ParticleSystem"}, {"loop", false},
                                                               {"playOnAwake", false}, {"duration", 0.5}}})}}})}},
      {{"name", "MoveUp"}, {"transform", {{"position", {0, 3, -3}}}}},
      {{"name", "Items"}, {"children", items}},
      {{"name", "Silhouettes"}, {"children", silhouettes}},
      {{"name", "PlaceParticles"}, {"active", false},
       {"components", Json::array({{{"type", "ParticleSystem"}, {"loop", false}, {"playOnAwake", false}, {"duration", 0.5}}})}},
  });
  if (spec.hand) children.push_back({{"name", "Hand"}, {"components", Json::array({{{"type", "MeshRenderer"}}})}});
  // Test.Prop is not registered here: a test that sets interactive has to register a component
  // under that name before it places the room.
  if (!spec.interactive.empty()) children.push_back({{"name", spec.interactive}, {"components", Json::array({{{"type", "Test.Prop"}}})}});
  return {{"name", r},
          {"components",
           Json::array({{{"type", "SnugHomeManager"}, {"boxObjectsThorw", r + "/Box"}, {"gamePlay", r},
                         {"timer", spec.timer}, {"totalTime", spec.totalTime}, {"timerAdd", spec.timerAdd}},
                        {{"type", "GamePlay"}, {"layerDragObj", "DragObj"}, {"layerTransparentObj", "TransparentObj"},
                         {"zoomOutCamera", 60}, {"zoomInCamera", 52}, {"cameraZoomDuration", 0.5}}})},
          {"children", children}};
}

// The runtime comes first because the input source and scene are set up on it; the closing step
// gives the scene one frame before the test body begins.
void LevelFixture::SetUp() {
  RuntimeFixture::SetUp();
  // Loads finish in a known frame: the worker is waited for once it has the frame's budget.
  runtime().setWaitForWorkers(true);
  m_Input = &Engine::Input::UseSource<Engine::ScriptedInputSource>();
  BuildGameScene();
  Step();
}

void LevelFixture::TearDown() { RuntimeFixture::TearDown(); }

void LevelFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

// The condition is checked before stepping, so one that already holds costs no frame. The limit is
// in unscaled time, which the game's time scale does not affect. A timeout records a failure but
// does not end the test, hence the returned bool.
bool LevelFixture::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  const double until = runtime().time().unscaledTime + maxSeconds;
  while (!done()) {
    if (runtime().time().unscaledTime > until) {
      ADD_FAILURE() << "condition not reached within " << maxSeconds << " s";
      return false;
    }
    Step();
  }
  return true;
}

GameObject* LevelFixture::PlaceRoom(const Json& room, int index) {
  GameObject* instance = Engine::Assets::Instantiate(room);
  if (instance == nullptr) {
    ADD_FAILURE() << "the room template did not build";
    return nullptr;
  }
  // Renaming has to wait until the room is built, since the template's reference paths start with
  // its original name.
  instance->setName(GameManagerLoadable::InstanceName(index));
  // As a room button does: the room list goes (it would take every tap).
  PopUps().levelSelection->SetActive(false);
  if (PopUps().unlockManagerRoom) PopUps().unlockManagerRoom->currentRoom = index;
  Step();
  return instance;
}

void LevelFixture::EnterRoom(int index) {
  PopUps().levelSelection->SetActive(false);  // as a room button does
  Loader().EnterRoom(index);
  // Waits for three things together: the start panel shows, the loading screen is gone and the
  // loader has a room.
  StepUntil([&] {
    return PopUps().levelStart->activeInHierarchy() && !Loader().loadingScreen->activeInHierarchy() &&
           Loader().loadedRoom() != nullptr;
  });
  Step();
}

// Throws when no room is loaded, so that Box, Play and the lookups by name stop there instead of
// using a null pointer.
SnugHomeManager& LevelFixture::Home() {
  SnugHomeManager* home = SnugHomeManager::Current();
  if (home == nullptr) throw std::logic_error("no room is loaded");
  return *home;
}
BoxObjectsThorw& LevelFixture::Box() { return *Home().boxObjectsThorw; }
GamePlay& LevelFixture::Play() { return *Home().gamePlay; }
GameManagerLoadable& LevelFixture::Loader() { return GameManagerLoadable::Instance(); }
PopUpManager& LevelFixture::PopUps() { return PopUpManager::Instance(); }
BrevikSDKSlim::GameManager& LevelFixture::Loop() { return BrevikSDKSlim::GameManager::Instance(); }

// Returns null when the room has no such item. DragTo and Place do not check for that, so give
// them names from the RoomSpec.
GameObject* LevelFixture::Item(const std::string& name) {
  Engine::Transform* t = Home().transform()->Find("Items/" + name);
  return t != nullptr ? t->gameObject() : nullptr;
}
GameObject* LevelFixture::Silhouette(const std::string& name) {
  Engine::Transform* t = Home().transform()->Find("Silhouettes/" + name);
  return t != nullptr ? t->gameObject() : nullptr;
}

void LevelFixture::StartLevel() {
  // The first tap on the room goes to the welcome screen below the room list,
  // which starts the level; a scene without it is started directly.
  TapBox();
  if (Loop().GameState != BrevikSDKSlim::eGameState::Playing) {
    Loop().StartGame();
    Step();
  }
}

// Continues the level without pressing a button, so the revive screen is closed by name here.
void LevelFixture::Revive() {
  Loop().LevelContinue();
  BrevikSDKSlim::MenuManagerBase::Instance().CloseMenuScreen("Screen_LevelFailedwithRevive");
}

Vector2 LevelFixture::ScreenOf(const Vector3& world) const {
  const Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void LevelFixture::TapBox(int finger) {
  const Vector3 center = Box().GetComponent<Engine::BoxCollider>()->bounds().center();
  Finger().Tap(finger, ScreenOf(center));
  Frames(2);
}

// Two taps take a started level's box from Pack through Knife to Unpack; the next tap throws the
// first item.
void LevelFixture::OpenBox() {
  TapBox();
  TapBox();
}

void LevelFixture::ThrowNext() {
  TapBox();
  // Slightly longer than the template's durationMove of 1 second, so the item has arrived and can
  // be picked up.
  Seconds(1.1);  // the flight
}

// The item must already be out and able to be picked up, because the drag starts with a touch at
// its position.
void LevelFixture::DragTo(GameObject* item, const Vector3& world, int finger) {
  Vector2 at = ScreenOf(item->transform()->position());
  Finger().Down(finger, at);
  Step();
  // The item moves in the plane of the hover point, which the tilted camera
  // sees at a slant: correct by what the item did, as a finger would.
  const Vector2 target = ScreenOf(world);
  for (int i = 0; i < 4; ++i) {
    // The remaining error is added to the finger's position, not the item's. With finger and item
    // at x 100 and a target of 300, the finger moves to 300; if the item only reaches 290, the
    // next pass moves the finger to 310.
    at += target - ScreenOf(item->transform()->position());
    Finger().MoveTo(finger, at);
    Step();
  }
  Finger().Lift(finger);
  // Enough for the drop to be handled but not for the snap to finish, which lets a test act while
  // the item is still moving.
  Frames(2);
}

// Does not check that the drop was accepted, so tests also use it for drops that send the item
// back.
void LevelFixture::Place(const std::string& name) {
  DragTo(Item(name), Silhouette(name)->transform()->position());
  Seconds(0.3);  // the snap
}

void LevelFixture::PlayThrough() {
  OpenBox();
  while (!Box().dragObjs.empty()) {
    // Copied before the throw, because a successful placement removes the front entry.
    const std::string next = Box().dragObjs.front()->name();
    const std::size_t left = Box().dragObjs.size();
    ThrowNext();
    Place(next);
    // An unchanged count means the drop was refused; without this return the loop would never end.
    if (Box().dragObjs.size() == left) {
      const Vector3 at = Item(next)->transform()->position();
      const Vector3 home = Silhouette(next)->transform()->position();
      ADD_FAILURE() << next << " was not placed: it is at (" << at.x << ", " << at.y << ", " << at.z
                    << "), its silhouette at (" << home.x << ", " << home.y << ", " << home.z << ")";
      return;
    }
  }
  // Passes the one second between the last placement and the level's completion.
  Seconds(1.1);
}

std::size_t LevelFixture::Played(const std::string& clip) const {
  return const_cast<LevelFixture*>(this)->runtime().Service<Engine::AudioLog>().CountOf(clip);
}

}  // namespace LevelTest
