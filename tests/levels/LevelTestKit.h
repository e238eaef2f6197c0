#pragma once
// The game scene with its room loader, HUD, sound bank and kit managers, a
// scripted finger, and small room templates built here: a box, a few items
// with their silhouettes, the throw points and a countdown. Tests play rooms
// through touches at screen points, as the player does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Math.h"

class BoxObjectsThorw;
class GamePlay;
class GameManagerLoadable;
class PopUpManager;
class SnugHomeManager;
namespace BrevikSDKSlim {
class GameManager;
}

namespace LevelTest {

// A small room. Items hover at (0, 3, -3) after their throw; silhouette i sits
// at the i-th spot on the back wall. The drag offset is zero, so a finger on a
// silhouette's screen point holds the item right over it.
struct RoomSpec {
  std::string name = "TestRoom";
  std::vector<std::string> items{"Cup", "Vase"};
  float timer = 30;
  int totalTime = 30;
  int timerAdd = 10;
  bool hand = false;                     // a hand pointer for the guide level
  std::vector<std::string> bareItems;    // items without a RotationValueObj
  std::string interactive;               // a prop object given as interactiveObject ("" for none)
};

Engine::Json BuildRoom(const RoomSpec& spec);

class LevelFixture : public RuntimeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the game scene; a fixture that needs another (a fake ad network,
  // say) replaces it.
  virtual void BuildGameScene() { LoadGameScene(); }

  Engine::ScriptedInputSource& Finger() { return *m_Input; }

  // ---- frames
  void Frames(int count);
  void Seconds(double seconds) { StepFor(seconds); }
  // Steps until the condition holds; fails the test after maxSeconds.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10);

  // ---- rooms
  // An instance of the template at the root, named as the loader names room
  // `index`, with one frame run so its start steps have run.
  Engine::GameObject* PlaceRoom(const Engine::Json& room, int index = 0);
  // Loads room `index` through the loader and waits until it is ready.
  void EnterRoom(int index);
  SnugHomeManager& Home();
  BoxObjectsThorw& Box();
  GamePlay& Play();
  GameManagerLoadable& Loader();
  PopUpManager& PopUps();
  BrevikSDKSlim::GameManager& Loop();
  Engine::GameObject* Item(const std::string& name);
  Engine::GameObject* Silhouette(const std::string& name);
  void StartLevel();
  // What the revive screen does with a rewarded video's reward: the level goes
  // on and the screen closes.
  void Revive();

  // ---- touches
  Engine::Vector2 ScreenOf(const Engine::Vector3& world) const;
  // A tap on the box's collider, and the two frames it takes.
  void TapBox(int finger = 0);
  // Taps until the box is open (Pack and Knife taps).
  void OpenBox();
  // A tap that throws the next item, and the throw's flight.
  void ThrowNext();
  // Puts a finger on the item, moves it to the world point and lifts it.
  void DragTo(Engine::GameObject* item, const Engine::Vector3& world, int finger = 0);
  // Drags the item onto its silhouette and waits for the snap to end.
  void Place(const std::string& item);
  // Opens the box, throws and places every item, and waits for the completion.
  void PlayThrough();

  // ---- sounds
  std::size_t Played(const std::string& clip) const;

 private:
  Engine::ScriptedInputSource* m_Input = nullptr;
};

}  // namespace LevelTest
