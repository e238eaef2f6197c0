/*
 * Turns what the scene shows into queued touches, as a two-phase machine driven by one Act call
 * per frame. While Looking, Act grabs an item that has landed or taps the box; while Dragging,
 * Drag steers the finger until Release lifts it. Release leaves the item in m_Dropped, and a later
 * Act has CheckDrop judge where it came to rest. The searches share scratch vectors that the next
 * walk overwrites, while objects remembered across frames are held as Refs and tested for null
 * before use. Random choices draw from one seeded generator, so adding, removing or reordering a
 * draw changes how a seed plays.
 */
#include "PlayerStandIn.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr std::string_view k_RoomPrefix = "Level_";
constexpr std::string_view k_RoomSuffix = "_Instance";
constexpr const char* k_DragLayer = "DragObj";
constexpr const char* k_SilhouetteLayer = "TransparentObj";
constexpr double k_FumbleCheck = 0.2;     // seconds after a grab to see whether the item follows
constexpr double k_LongestDrag = 6.0;     // a drag that gets nowhere is given up
constexpr double k_DropVerdictDelay = 0.45;  // a placed item has snapped home by then
constexpr float k_OnTarget = 3;           // pixels

// The strict size test demands at least one character between prefix and suffix. It also stops the
// two from sharing an underscore: "Level_Instance" passes both affix tests but is too short. The
// middle is not checked to be a number.
bool IsRoomName(const std::string& name) {
  return name.size() > k_RoomPrefix.size() + k_RoomSuffix.size() && name.starts_with(k_RoomPrefix) &&
         name.ends_with(k_RoomSuffix);
}

// The walk goes down from the root and skips inactive branches, so below the
// root an object's own switch tells whether it is active in the hierarchy.
void Descendants(GameObject& root, std::vector<GameObject*>& out, std::vector<GameObject*>& stack,
                 bool includeInactive) {
  out.clear();
  stack.clear();
  // The root's ancestors are not walked, so its own switch is not enough here.
  if (!includeInactive && !root.activeInHierarchy()) return;
  stack.push_back(&root);
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeSelf()) continue;
    out.push_back(go);
    // Pushed in reverse, so the first child is popped first: for children A and B the order is A,
    // all below A, then B. The searches that take the first match depend on this order.
    for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(it->get());
  }
}

bool ColliderOn(const GameObject& go) {
  const auto* collider = go.GetComponent<Engine::Collider>();
  return collider != nullptr && collider->participates();
}

}  // namespace

// The multiplication wraps modulo 2^64 and the multiplier is odd, so different seeds give
// different generator seeds.
PlayerStandIn::PlayerStandIn(Engine::ScriptedInputSource& input, Options options)
    : m_Input(input), m_Options(options), m_Random(options.seed * 0x9E3779B97F4A7C15ull + 17) {
  // Clamping keeps 1 - skill within 0..1, so the spread of the aim error cannot go negative and a
  // reaction cannot drop below 0.15 s.
  m_Options.skill = std::clamp(m_Options.skill, 0.0, 1.0);
}

double PlayerStandIn::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_Random); }
// With p at 0 nothing is drawn, so at full skill these calls leave the generator where it was. The
// upper bound is there because bernoulli_distribution requires p of at most 1.
bool PlayerStandIn::Chance(double p) { return p > 0 && std::bernoulli_distribution(std::min(p, 1.0))(m_Random); }

double PlayerStandIn::ReactionTime() {
  const double clumsiness = 1.0 - m_Options.skill;
  // One draw after the other: the order of two calls in one expression is up
  // to the compiler, and a seed must play the same with any of them.
  const double quick = Uniform(0.0, 0.15);
  // Drawn even at skill 1, where it is multiplied by 0. The result is 0.15 to 0.3 s at skill 1,
  // and 0.55 to 3.5 s at skill 0.2.
  const double slow = Uniform(0.5, 4.0);
  return 0.15 + quick + clumsiness * slow;
}

void PlayerStandIn::Note(const std::string& text) {
  if (m_Notice) m_Notice(text);
}

// ---------------------------------------------------------------- seeing

GameObject* PlayerStandIn::FindRoom() const {
  GameObject* found = nullptr;
  // The visit goes on after a match, so the null test is what keeps the first room found. A room
  // already marked for destruction is passed over.
  Engine::Runtime::Current().ForEachRoot([&](GameObject& root) {
    if (found == nullptr && !root.IsDestroyPending() && root.activeInHierarchy() && IsRoomName(root.name()))
      found = &root;
  });
  return found;
}

bool PlayerStandIn::ScreenPoint(const Vector3& world, Vector2& screen) const {
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return false;
  const Vector3 p = camera->WorldToScreenPoint(world);
  // A point at or behind the camera plane has no meaningful screen position; `screen` is then left
  // untouched.
  if (p.z <= 0) return false;
  screen = Vector2(p.x, p.y);
  return true;
}

// Item and silhouette share a name, so the layer tells them apart. Only active objects are walked:
// a hidden silhouette yields null.
GameObject* PlayerStandIn::FindSilhouette(GameObject& room, const std::string& name) {
  const int layer = Engine::LayerMask::NameToLayer(k_SilhouetteLayer);
  Descendants(room, m_Scratch, m_Stack, false);
  for (GameObject* go : m_Scratch)
    if (go->layer() == layer && go->name() == name) return go;
  return nullptr;
}

PlayerStandIn::ItemState PlayerStandIn::FindItemOut(GameObject& room, GameObject*& item) {
  // An item is out while its silhouette shows; it can be picked up once it has
  // landed (its collider is on).
  item = nullptr;
  const int layer = Engine::LayerMask::NameToLayer(k_DragLayer);
  const int silhouetteLayer = Engine::LayerMask::NameToLayer(k_SilhouetteLayer);
  // One walk finds the items and the silhouettes showing, in the walk's order.
  Descendants(room, m_Scratch, m_Stack, false);
  m_Items.clear();
  m_Silhouettes.clear();
  for (GameObject* go : m_Scratch) {
    if (go->layer() == layer) m_Items.push_back(go);
    if (go->layer() == silhouetteLayer) m_Silhouettes.push_back(go);
  }
  // The first item with a silhouette showing decides the answer. If it is still in flight, Act
  // waits, even when a later item in the walk has landed.
  for (GameObject* candidate : m_Items) {
    const bool shows = std::any_of(m_Silhouettes.begin(), m_Silhouettes.end(),
                                   [&](const GameObject* s) { return s->name() == candidate->name(); });
    if (!shows) continue;
    item = candidate;
    return ColliderOn(*candidate) ? ItemState::Ready : ItemState::InFlight;
  }
  return ItemState::None;
}

// The collider is required because Act aims at the centre of its bounds without a null test.
GameObject* PlayerStandIn::FindBox(GameObject& room) {
  Descendants(room, m_Scratch, m_Stack, false);
  for (GameObject* go : m_Scratch)
    if (go->name() == "Box" && go->GetComponent<Engine::Collider>() != nullptr) return go;
  return nullptr;
}

// ---------------------------------------------------------------- acting

bool PlayerStandIn::screenCovered() const { return Engine::Input::system().covered(); }

void PlayerStandIn::Act(double now) {
  // Recorded even under an ad, since TapButton has no time parameter and counts its delay from
  // here.
  m_LastAct = now;
  if (screenCovered()) {
    // An ad covers the game and took the finger: lift it and wait the ad out.
    // A drop's verdict is seen once the game shows again.
    LiftFingers();
    return;
  }
  if (m_Dropped && now >= m_CheckDropAt) CheckDrop(now);
  if (m_Phase == Phase::Dragging) {
    Drag(now);
    return;
  }
  // The reaction delay holds back new grabs and box taps only; a drag under way has been handled
  // above and is steered every frame.
  if (now < m_NextActionAt) return;
  GameObject* room = FindRoom();
  if (room == nullptr) return;

  const double clumsiness = 1.0 - m_Options.skill;
  GameObject* item = nullptr;
  switch (FindItemOut(*room, item)) {
    case ItemState::InFlight:
      return;  // wait for it to land
    case ItemState::Ready: {
      GameObject* silhouette = FindSilhouette(*room, item->name());
      Vector2 at;
      // Returning without setting a delay means the grab is tried again on the next frame.
      if (silhouette == nullptr || !ScreenPoint(item->transform()->position(), at)) return;
      m_Finger = at;
      m_ItemAtGrab = at;
      m_Input.Down(k_Finger, m_Finger);
      m_Item = item;
      m_Silhouette = silhouette;
      m_Phase = Phase::Dragging;
      m_DragStarted = now;
      m_LastDrag = now;
      // Aim: beside the silhouette by an error that grows with clumsiness.
      const double angle = Uniform(0, 6.283185307);
      // The spread is 10 pixels at skill 1, 56 at 0.8 and 240 at 0. The distance is made positive
      // because the angle already covers every direction.
      const double error = std::abs(std::normal_distribution<double>(0, 10 + 230 * clumsiness)(m_Random));
      m_AimError = Vector2(static_cast<float>(std::cos(angle) * error), static_cast<float>(std::sin(angle) * error));
      // Kept in world space, where CheckDrop compares, while the aim error is in pixels.
      m_DropTarget = silhouette->transform()->position();
      m_LetGoEarly = Chance(0.25 * clumsiness);
      if (Chance(0.3 * clumsiness)) {
        // The height's draw first, in its own statement (see ReactionTime).
        const double down = Uniform(0.05, 0.2);
        const double across = Uniform(0.1, 0.9);
        const Vector2 stray(static_cast<float>(across * Engine::Screen::width()),
                            static_cast<float>(down * Engine::Screen::height()));
        // A separate finger id keeps this touch still while Drag moves the other; m_Resting
        // records that it has to be lifted too.
        m_Input.Down(k_RestingFinger, stray);
        m_Resting = true;
      }
      ++m_Counts.grabs;
      return;
    }
    case ItemState::None:
      break;
  }
  if (GameObject* box = FindBox(*room)) {
    // A box playing its hide animation is going away: nothing left to open.
    if (const auto* animator = box->GetComponent<Engine::Animator>(); animator != nullptr && animator->IsInState("Box_Hide"))
      return;
    Vector2 at;
    if (!ScreenPoint(box->GetComponent<Engine::Collider>()->bounds().center(), at)) return;
    m_Input.Tap(k_Finger, at);
    ++m_Counts.boxTaps;
    m_NextActionAt = now + ReactionTime();
  }
}

// Steers by feedback: each frame it measures how far the item, not the finger, is from the aim
// point and moves the finger by that much, up to a speed limit. Any offset between finger and item
// is thus corrected along the way. Losing sight of the item or silhouette ends the drag.
void PlayerStandIn::Drag(double now) {
  GameObject* item = m_Item.get();
  GameObject* silhouette = m_Silhouette.get();
  Vector2 seen, target;
  if (item == nullptr || silhouette == nullptr || !item->activeInHierarchy() ||
      !ScreenPoint(item->transform()->position(), seen) || !ScreenPoint(silhouette->transform()->position(), target)) {
    Release(now);
    return;
  }
  const double elapsed = now - m_DragStarted;
  // The item should follow the finger; one that stays put was not caught.
  if (elapsed >= k_FumbleCheck && glm::length(seen - m_ItemAtGrab) < 1 && glm::length(m_Finger - m_ItemAtGrab) > 20) {
    Release(now);
    return;
  }
  // Where it means to drop, seen afresh each frame (the cameras may zoom).
  const Vector2 miss = target + m_AimError - seen;
  const bool there = glm::length(miss) <= k_OnTarget && elapsed > 0.05;
  const bool early = m_LetGoEarly && elapsed > 0.25;
  if (there || early || elapsed > k_LongestDrag) {
    Release(now);
    return;
  }
  const double speed = 2600.0 * (0.3 + 0.7 * m_Options.skill);  // pixels per second
  // Frame time sets the step: about 43 pixels at skill 1 for 1/60 s. If the clock has not
  // advanced, 1/60 s is assumed so the finger still moves.
  const float step = static_cast<float>(speed * (now - m_LastDrag > 0 ? now - m_LastDrag : 1.0 / 60.0));
  m_LastDrag = now;
  Vector2 move = miss;
  const float length = glm::length(move);
  if (length < 0.01f) return;
  // Only a longer move is cut, keeping its direction: (60, 80) with a step of 50 becomes (30, 40).
  if (length > step) move *= step / length;
  m_Finger += move;
  m_Input.MoveTo(k_Finger, m_Finger);
}

void PlayerStandIn::Release(double now) {
  if (m_Phase == Phase::Dragging) m_Input.Lift(k_Finger);
  if (m_Resting) m_Input.Lift(k_RestingFinger);
  m_Resting = false;
  // Must come before m_Item is reset. The verdict waits because the item may still be snapping
  // home.
  if (GameObject* item = m_Item.get()) {
    m_Dropped = item;
    m_CheckDropAt = now + k_DropVerdictDelay;
  }
  m_Item.reset();
  m_Silhouette.reset();
  m_Phase = Phase::Looking;
  m_NextActionAt = now + ReactionTime();
}

// The reference is cleared first, so a drop is judged once. An item destroyed meanwhile counts as
// neither placed nor missed, so the two counts can add up to less than the grabs.
void PlayerStandIn::CheckDrop(double) {
  GameObject* item = m_Dropped.get();
  m_Dropped.reset();
  if (item == nullptr) return;
  if (glm::length(item->transform()->position() - m_DropTarget) < 0.05f) {
    ++m_Counts.placed;
    Note("placed " + item->name());
  } else {
    ++m_Counts.missed;
    Note("missed " + item->name());
  }
}

// Unlike Release, schedules no verdict for the item in hand and sets no reaction delay. A verdict
// pending from an earlier drop is kept.
void PlayerStandIn::LiftFingers() {
  if (m_Phase == Phase::Dragging) m_Input.Lift(k_Finger);
  if (m_Resting) m_Input.Lift(k_RestingFinger);
  m_Resting = false;
  m_Phase = Phase::Looking;
  m_Item.reset();
  m_Silhouette.reset();
}

// Also discards a pending verdict, and clears the delay so the next Act may act at once.
void PlayerStandIn::LetGo() {
  LiftFingers();
  m_Dropped.reset();
  m_NextActionAt = 0;
}

bool PlayerStandIn::TapRoomButton(int afterRoom, bool skipVideoLocked, const std::vector<int>& avoid,
                                  RoomChoice& choice) {
  if (screenCovered()) return false;
  struct Seen {
    RoomChoice room;
    bool open = false;
    bool completed = false;
    Vector2 at{0, 0};
  };
  // A missing child counts as not shown, so a card without a "Shade" is taken as completed.
  const auto shown = [](GameObject* card, const char* child) {
    Engine::Transform* t = card->transform()->Find(child);
    return t != nullptr && t->gameObject()->activeInHierarchy();
  };
  std::vector<Seen> rooms;
  std::vector<Engine::Button*> buttons;
  Engine::Runtime::Current().FindObjectsOfType<Engine::Button>(buttons);
  for (Engine::Button* button : buttons) {
    GameObject* go = button->gameObject();
    const std::string& name = go->name();
    if (!name.starts_with("Room_")) continue;
    auto* rect = go->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) continue;
    Seen seen;
    seen.room.index = std::atoi(name.c_str() + 5);
    if (std::find(avoid.begin(), avoid.end(), seen.room.index) != avoid.end()) continue;
    seen.room.videoLocked = shown(go, "VideoLock");
    seen.open = !shown(go, "Requirement") && !seen.room.videoLocked;
    seen.completed = !shown(go, "Shade");
    seen.at = rect->worldRect().center();
    rooms.push_back(seen);
  }
  // Each pass below takes its first match, so sorting makes that the lowest room index.
  std::sort(rooms.begin(), rooms.end(), [](const Seen& a, const Seen& b) { return a.room.index < b.room.index; });
  const Seen* pick = nullptr;
  // Once a pass has picked, later passes change nothing, so their order is the priority. The
  // pointer stays valid because `rooms` no longer grows.
  const auto first = [&](auto&& wanted) {
    for (const Seen& s : rooms)
      if (pick == nullptr && wanted(s)) pick = &s;
  };
  first([](const Seen& s) { return s.open && !s.completed; });
  if (!skipVideoLocked) first([](const Seen& s) { return s.room.videoLocked && !s.completed; });
  // With rooms 1 to 4 open and completed, afterRoom 2 picks 3; afterRoom 4 matches nothing here
  // and the next pass wraps to 1.
  first([&](const Seen& s) { return s.open && s.room.index > afterRoom; });
  first([](const Seen& s) { return s.open; });
  if (pick == nullptr) return false;
  m_Input.Tap(k_Finger, pick->at);
  ++m_Counts.roomButtonTaps;
  choice = pick->room;
  return true;
}

// Uses the same finger as a drag and does not check the phase, so handsFree should be asked first.
// The delay it sets can lengthen a wait already running but not shorten it.
bool PlayerStandIn::TapButton(const Engine::Button& button) {
  if (screenCovered()) return false;
  const GameObject* go = button.gameObject();
  if (go == nullptr || !go->activeInHierarchy()) return false;
  const auto* rect = go->GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return false;
  m_Input.Tap(k_Finger, rect->worldRect().center());
  ++m_Counts.buttonTaps;
  // The finger is busy with the button for a moment.
  m_NextActionAt = std::max(m_NextActionAt, m_LastAct + ReactionTime());
  return true;
}
