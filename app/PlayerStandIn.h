#pragma once
// A stand-in for the player of the headless runner. It plays only through the
// input path, as a finger would: it looks at the screen (the scene's objects as
// the main camera shows them), and queues touches at screen points on a
// scripted input source. It never calls game code.
//
// What it sees: the room instance ("Level_<n>_Instance"), its box (the object
// named "Box"), the items (objects on the "DragObj" layer; one whose collider
// is on has landed and can be picked up) and their silhouettes (objects of the
// same name on the "TransparentObj" layer), the room list's buttons
// ("Room_<n>": locked while their "Requirement" panel shows, behind a video
// while their "VideoLock" shows, completed once their "Shade" is gone), and
// any UI button it is asked to press (the result screens' and boosters').
// While a full-screen ad covers the game it sees none of that and touches
// nothing: a finger on an item is lifted, and it waits for the ad to close.
//
// What it does, once per frame (Act, before the frame runs): with no item to
// pick up it taps the box; with one it puts a finger on it, drags it towards
// its silhouette, correcting by what it sees the item do, and lets go; then it
// waits its reaction time. Skill (0..1) sets how fast it reacts and drags and
// how well it aims: at 1 it rarely misses, at 0.2 it dawdles, drops beside the
// silhouette and sometimes lets go early or rests a second finger on the
// screen.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class ScriptedInputSource;
}  // namespace Engine

class PlayerStandIn {
 public:
  struct Options {
    double skill = 1.0;  // 0..1
    std::uint64_t seed = 1;
  };
  struct Counts {
    int boxTaps = 0;
    int grabs = 0;
    int placed = 0;
    int missed = 0;
    int roomButtonTaps = 0;
    int buttonTaps = 0;
  };
  // Things it noticed, for the runner to print ("placed Lamp", "missed Lamp").
  using Notice = std::function<void(const std::string&)>;

  PlayerStandIn(Engine::ScriptedInputSource& input, Options options);

  // Looks at the screen and queues this frame's touches. `now` is the game's
  // unscaled time in seconds.
  void Act(double now);
  // Lifts any finger and forgets the item in hand (the level ended).
  void LetGo();
  // A room button it can see on the room list.
  struct RoomChoice {
    int index = -1;
    bool videoLocked = false;  // opens with a rewarded video
  };
  // Taps a room on the list as a player would: the first room not completed
  // yet that is open, else the first one not completed yet behind a video
  // (unless `skipVideoLocked`), else the first open room after `afterRoom`
  // (wrapping), never one in `avoid`. False when it sees no such room (or the
  // screen is covered).
  bool TapRoomButton(int afterRoom, bool skipVideoLocked, const std::vector<int>& avoid, RoomChoice& choice);
  // A full-screen ad is over the game: nothing of it can be seen or tapped.
  bool screenCovered() const;
  // No finger is on an item: a button may be pressed without dropping it.
  bool handsFree() const { return m_Phase == Phase::Looking; }
  // Taps the middle of a button's rect: the menus are screen-space overlays,
  // so its world rect is in screen pixels. False (and no tap) when the button
  // is not on the screen or has no rect.
  bool TapButton(const Engine::Button& button);

  const Counts& counts() const { return m_Counts; }
  void setNotice(Notice notice) { m_Notice = std::move(notice); }

 private:
  enum class Phase { Looking, Dragging };
  enum class ItemState { None, InFlight, Ready };

  Engine::GameObject* FindRoom() const;
  // The item out of the box, if any, and whether it has landed.
  ItemState FindItemOut(Engine::GameObject& room, Engine::GameObject*& item);
  Engine::GameObject* FindSilhouette(Engine::GameObject& room, const std::string& name);
  Engine::GameObject* FindBox(Engine::GameObject& room);
  bool ScreenPoint(const Engine::Vector3& world, Engine::Vector2& screen) const;
  void LiftFingers();
  void Drag(double now);
  void Release(double now);
  void CheckDrop(double now);
  void Note(const std::string& text);
  double ReactionTime();
  double Uniform(double lo, double hi);
  bool Chance(double p);

  Engine::ScriptedInputSource& m_Input;
  Options m_Options;
  std::mt19937_64 m_Random;
  Phase m_Phase = Phase::Looking;
  double m_NextActionAt = 0;
  double m_LastAct = 0;

  static constexpr int k_Finger = 0;
  static constexpr int k_RestingFinger = 1;
  Engine::Ref<Engine::GameObject> m_Item;  // in hand
  Engine::Ref<Engine::GameObject> m_Silhouette;
  Engine::Vector2 m_Finger{0, 0};
  Engine::Vector2 m_ItemAtGrab{0, 0};
  Engine::Vector2 m_AimError{0, 0};  // where it means to drop, off the silhouette's screen point
  double m_DragStarted = 0;
  double m_LastDrag = 0;
  bool m_LetGoEarly = false;
  bool m_Resting = false;                  // a second finger rests on the screen

  Engine::Ref<Engine::GameObject> m_Dropped;  // the item let go, until its fate is seen
  Engine::Vector3 m_DropTarget{0, 0, 0};
  double m_CheckDropAt = 0;

  std::vector<Engine::GameObject*> m_Scratch;
  std::vector<Engine::GameObject*> m_Items;
  std::vector<Engine::GameObject*> m_Silhouettes;
  std::vector<Engine::GameObject*> m_Stack;  // of the walk, kept to spare its allocation
  Counts m_Counts;
  Notice m_Notice;
};
