/*
 * Turns each frame's touches and left mouse button into pointer events for UI components. Process
 * lays out changed canvases first, then feeds every pointer to Press, Move or Release, which keep
 * one entry in m_Pointers per accepted press. That entry ties later events to the component that
 * took the press, wherever the pointer goes. Hits are found by asking every registered graphic and
 * comparing drawing order. Taps the input system has already asked about are remembered as claims
 * for the frame, so Press reuses the answer given then.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// These two sizes only reserve memory up front; more pointers or deeper hierarchies still work and
// make the vectors grow.
constexpr std::size_t k_ReservedPointers = 10;
constexpr std::size_t k_ReservedDepth = 32;

// Where a root object stands among all roots: its scene's place in the
// runtime's list (other scenes after), then its place in the scene.
std::pair<std::size_t, int> RootOrder(const Runtime& runtime, const GameObject& root) {
  const auto& scenes = runtime.scenes();
  std::size_t scene = scenes.size();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == root.scene()) scene = i;
  return {scene, root.transform()->GetSiblingIndex()};
}

// The chain runs from the root down to the object, so two chains can be compared from the front to
// find where they part.
void ChainOf(const GameObject& object, std::vector<const GameObject*>& out) {
  out.clear();
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) out.push_back(go);
  std::reverse(out.begin(), out.end());
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : m_Runtime(runtime), m_Input(runtime.Service<InputSystem>()) {
  m_Pointers.reserve(k_ReservedPointers);
  m_Claims.reserve(k_ReservedPointers);
  m_ChainA.reserve(k_ReservedDepth);
  m_ChainB.reserve(k_ReservedDepth);
  // The callback captures this, so the destructor has to clear it before the object goes away.
  m_Input.PointerOverUI = [this](Vector2 screen) { return ClaimPointer(screen); };
  // Its phase follows the input system's, whichever of the two was made first.
  runtime.AddFrameSystem([this](const TimeState& time) { Process(time); }, FramePhase::UiEvents, "UI event dispatch");
}

EventSystem::~EventSystem() {
  // Graphics and canvases can outlive the system. Clearing their back pointers keeps their later
  // clean-up from reaching into a destroyed object.
  for (Graphic* g : m_Graphics) g->m_System = nullptr;
  for (Canvas* c : m_Canvases) c->m_System = nullptr;
  m_Input.PointerOverUI = nullptr;
}

EventSystem& EventSystem::current() { return Runtime::Current().Service<EventSystem>(); }

void EventSystem::RemoveGraphic(Graphic* graphic) {
  auto it = std::find(m_Graphics.begin(), m_Graphics.end(), graphic);
  if (it == m_Graphics.end()) return;
  *it = m_Graphics.back();  // the list's order carries no meaning
  m_Graphics.pop_back();
}

// ---------------------------------------------------------------- hit testing

bool EventSystem::IsLater(const GameObject& a, const GameObject& b) const {
  // The chains are member buffers reused to avoid allocating per comparison, so a call overwrites
  // the result of the one before.
  ChainOf(a, m_ChainA);
  ChainOf(b, m_ChainB);
  std::size_t i = 0;
  while (i < m_ChainA.size() && i < m_ChainB.size() && m_ChainA[i] == m_ChainB[i]) ++i;
  if (i == m_ChainA.size()) return false;  // a is b, or an ancestor of b
  if (i == m_ChainB.size()) return true;   // b is an ancestor of a
  // No common ancestor: the pair compares scene place first and sibling index second.
  if (i == 0) return RootOrder(m_Runtime, *m_ChainA[0]) > RootOrder(m_Runtime, *m_ChainB[0]);
  // Here both entries are children of the same parent. At sibling indices 1 and 3 the one at 3 is
  // later, and so is everything below it.
  return m_ChainA[i]->transform()->GetSiblingIndex() > m_ChainB[i]->transform()->GetSiblingIndex();
}

bool EventSystem::IsAbove(const Graphic& a, const Graphic& b) const {
  const int orderA = a.sortingOrder();
  const int orderB = b.sortingOrder();
  if (orderA != orderB) return orderA > orderB;
  return IsLater(*a.gameObject(), *b.gameObject());
}

Graphic* EventSystem::RaycastTop(Vector2 screen) const {
  Graphic* best = nullptr;
  // The list is unordered, so each graphic that is hit must be compared with the best so far;
  // stopping at the first hit could return a covered one.
  for (Graphic* g : m_Graphics) {
    if (!g->Raycast(screen)) continue;
    if (best == nullptr || IsAbove(*g, *best)) best = g;
  }
  return best;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<Graphic*>& out) const {
  out.clear();
  for (Graphic* g : m_Graphics)
    if (g->Raycast(screen)) out.push_back(g);
  // The top-most graphic comes first. Graphics on the same object with equal orders are above
  // neither way, and the stable sort leaves them in list order.
  std::stable_sort(out.begin(), out.end(), [this](const Graphic* a, const Graphic* b) { return IsAbove(*a, *b); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const InputFrame& frame = m_Input.frame();
  if (pointerId == PointerEventData::k_MousePointerId) return IsPointerOverUI(frame.mouse.position);
  for (const Touch& t : frame.touches)
    if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
  return false;
}

Component* EventSystem::ReceiverOf(const Graphic& graphic) {
  for (GameObject* go = graphic.gameObject(); go != nullptr; go = go->parent()) {
    for (const auto& c : go->components()) {
      if (c->IsDestroyPending() || dynamic_cast<PointerHandler*>(c.get()) == nullptr) continue;
      // A disabled handler is passed over, not treated as a barrier, so the press can reach a
      // handler further up.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
      return c.get();
    }
  }
  return nullptr;
}

Component* EventSystem::pressTarget(int pointerId) const {
  const bool mouse = pointerId == PointerEventData::k_MousePointerId;
  const int index = FindPointer(mouse, pointerId);
  return index < 0 ? nullptr : m_Pointers[static_cast<std::size_t>(index)].target.get();
}

// ---------------------------------------------------------------- claims of the input system's taps

bool EventSystem::ClaimPointer(Vector2 screen) {
  const std::int64_t frame = m_Runtime.time().frameCount;
  // The first claim of a new frame drops those left from an earlier one.
  if (frame != m_ClaimFrame) {
    m_Claims.clear();
    m_ClaimFrame = frame;
  }
  Graphic* hit = RaycastTop(screen);
  // A miss is recorded too, with a null hit, so Press can tell "nothing was there" from "never
  // asked".
  m_Claims.push_back(Claim{screen, Ref<Graphic>(hit), false});
  return hit != nullptr;
}

// True means that the question was already answered this frame, even when hit comes back null.
bool EventSystem::TakeClaim(Vector2 screen, Graphic*& hit) {
  if (m_ClaimFrame != m_Runtime.time().frameCount) return false;
  for (Claim& claim : m_Claims) {
    // Each claim serves one press, so two fingers landing on the same position use up two claims.
    if (claim.used || claim.position != screen) continue;
    claim.used = true;
    hit = claim.hit.get();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- dispatch

void EventSystem::Process(const TimeState&) {
  // Nothing that runs here changes the screen, so its size is read once.
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Layout comes before any hit test of this pass, so pointers meet widgets where the current
  // screen size puts them.
  for (std::size_t i = 0; i < m_Canvases.size(); ++i) m_Canvases[i]->LayoutIfScreenChanged(screen);

  // This frame's input stays put while handlers run (the input system's rule).
  const InputFrame& frame = m_Input.frame();
  for (std::size_t i = 0; i < frame.touches.size(); ++i) {
    const Touch touch = frame.touches[i];
    switch (touch.phase) {
      case TouchPhase::Began: Press(false, touch.fingerId, touch.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(false, touch.fingerId, touch.position); break;
      case TouchPhase::Ended: Release(false, touch.fingerId, touch.position, false); break;
      case TouchPhase::Canceled: Release(false, touch.fingerId, touch.position, true); break;
    }
  }
  const MouseState& mouse = frame.mouse;
  constexpr int mouseId = PointerEventData::k_MousePointerId;
  // Press and release are tested separately: a button that goes down and up within one frame gets
  // both, in that order, and can still click.
  if (mouse.pressed[0]) Press(true, mouseId, mouse.position);
  else if (mouse.held[0]) Move(true, mouseId, mouse.position);
  if (mouse.released[0]) Release(true, mouseId, mouse.position, false);

  m_Claims.clear();
}

int EventSystem::FindPointer(bool mouse, int id) const {
  // The mouse flag is part of the key, so a finger whose id equals the mouse's is still a separate
  // pointer.
  for (std::size_t i = 0; i < m_Pointers.size(); ++i)
    if (m_Pointers[i].mouse == mouse && m_Pointers[i].id == id) return static_cast<int>(i);
  return -1;
}

PointerEventData EventSystem::DataOf(const Pointer& pointer, Vector2 position, Vector2 delta) {
  PointerEventData data;
  data.pointerId = pointer.mouse ? PointerEventData::k_MousePointerId : pointer.id;
  data.position = position;
  data.delta = delta;
  data.pressPosition = pointer.pressPosition;
  data.dragging = pointer.dragging;
  return data;
}

void EventSystem::Deliver(const Ref<Component>& target, HandlerCall call, const PointerEventData& data,
                          bool needsAccept) {
  Component* component = target.get();
  // The target is checked again for every event, since an earlier handler may have destroyed or
  // disabled it.
  if (component == nullptr || component->IsDestroyPending()) return;
  if (auto* b = dynamic_cast<Behaviour*>(component); b != nullptr && !b->isActiveAndEnabled()) return;
  auto* handler = dynamic_cast<PointerHandler*>(component);
  // Only the down and click events ask for acceptance. Up and drag events still arrive after a
  // component stops accepting, so it can finish a press it has begun.
  if (handler == nullptr || (needsAccept && !handler->AcceptsPointer())) return;
  try {
    (handler->*call)(data);
  } catch (...) {
    // The exception ends here, so one failing handler does not stop the remaining events of the
    // frame.
    ReportCallbackException("UI pointer event");
  }
}

void EventSystem::Press(bool mouse, int id, Vector2 position) {
  // A pointer that went down again without coming up (a source that skipped
  // its release) ends its earlier press as a cancel first.
  if (const int stale = FindPointer(mouse, id); stale >= 0) {
    // Cancelling at the last known position makes the delta in Move zero, so no extra drag is
    // sent.
    const Vector2 last = m_Pointers[static_cast<std::size_t>(stale)].lastPosition;
    Release(mouse, id, last, true);
  }
  Graphic* hit = nullptr;
  if (!TakeClaim(position, hit)) hit = RaycastTop(position);
  Component* receiver = hit != nullptr ? ReceiverOf(*hit) : nullptr;
  auto* handler = dynamic_cast<PointerHandler*>(receiver);
  // With no accepting receiver nothing is stored, and the pointer's later moves and release are
  // ignored.
  if (handler == nullptr || !handler->AcceptsPointer()) return;

  Pointer pointer{mouse, id, position, position, Vector2(0, 0), Ref<Component>(receiver), false};
  // The entry is added before the handler runs, so pressTarget already finds it from inside
  // OnPointerDown.
  m_Pointers.push_back(pointer);
  Deliver(pointer.target, &PointerHandler::OnPointerDown, DataOf(pointer, position, Vector2(0, 0)), true);
}

void EventSystem::Move(bool mouse, int id, Vector2 position) {
  const int index = FindPointer(mouse, id);
  if (index < 0) return;
  Pointer& p = m_Pointers[static_cast<std::size_t>(index)];
  const Vector2 delta = position - p.lastPosition;
  if (delta == Vector2(0, 0)) return;
  p.lastPosition = position;
  p.lastDelta = delta;
  // The distance is measured from the press, not from the last move: with a threshold of 10, two
  // moves of 6 in the same direction start the drag on the second.
  const bool begins = !p.dragging && glm::length(position - p.pressPosition) >= m_DragThreshold;
  if (begins) p.dragging = true;
  // Copies: the handlers may press or release other pointers, moving the list.
  const Pointer pointer = p;
  const PointerEventData data = DataOf(pointer, position, delta);
  // The move that starts a drag sends both events, begin first, with the same data.
  if (begins) Deliver(pointer.target, &PointerHandler::OnBeginDrag, data, false);
  if (pointer.dragging) Deliver(pointer.target, &PointerHandler::OnDrag, data, false);
}

void EventSystem::Release(bool mouse, int id, Vector2 position, bool canceled) {
  if (FindPointer(mouse, id) < 0) return;
  Move(mouse, id, position);  // the release may come with a last move
  // The handlers run by Move may have ended this press or shifted the list, so the index is looked
  // up afresh.
  const int index = FindPointer(mouse, id);
  if (index < 0) return;
  const Pointer pointer = m_Pointers[static_cast<std::size_t>(index)];
  // Removing the entry before delivering lets a handler press the same pointer again without it
  // being taken for a stale press.
  m_Pointers.erase(m_Pointers.begin() + index);

  bool clicks = false;
  if (!canceled) {
    const Graphic* hit = RaycastTop(position);
    // The click is decided before OnPointerUp runs, so changes made by that handler cannot alter
    // the hit. The null test matters because a vanished target would otherwise equal a graphic
    // without a receiver.
    clicks = hit != nullptr && ReceiverOf(*hit) == pointer.target.get() && pointer.target.get() != nullptr;
  }
  const PointerEventData data = DataOf(pointer, position, Vector2(0, 0));
  Deliver(pointer.target, &PointerHandler::OnPointerUp, data, false);
  if (clicks) Deliver(pointer.target, &PointerHandler::OnPointerClick, data, true);
  // The drag's end comes last, after up and any click; having dragged does not by itself rule out
  // a click.
  if (pointer.dragging) Deliver(pointer.target, &PointerHandler::OnEndDrag, data, false);
}

}  // namespace Engine
