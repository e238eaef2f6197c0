/*
 * Carries out the kit's searches, transform edits, bounds, colour and text helpers on objects the
 * caller owns. The axis setters share Change, which replaces chosen components and keeps the rest,
 * and the tag lookups share one collector. Searches return null when nothing matches, except
 * FindParentThatHasChild, which returns the last transform it examined. GetUniqueHash is the one
 * operation with lasting state, a generator and its lock, and it combines the three arithmetic
 * helpers in detail.
 */
#include "src/foundation/ExtensionMethods.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>

#include "engine/core/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BrevikSDKSlim {

// The key is kept as a number beside the message, so a handler need not parse the text.
DuplicateKeyError::DuplicateKeyError(int key)
    : std::invalid_argument("an entry with the key " + std::to_string(key) + " already exists in the sorted list"),
      m_Key(key) {}

// ------------------------------------------------------------------ helpers

namespace detail {

namespace {

// Every object with the tag that is active in the hierarchy, in root order and
// subtree order; stops after the first when only one is wanted.
void CollectTagged(std::string_view tag, bool firstOnly, std::vector<Engine::GameObject*>& out) {
  Engine::Runtime::Current().ForEachRoot([&](Engine::GameObject& root) {
    // Returning leaves only this callback, not the walk over the roots, so once an object is found
    // the remaining roots are passed over here.
    if (firstOnly && !out.empty()) return;
    std::vector<Engine::Transform*> all;
    // The false leaves inactive objects out of the list.
    root.GetComponentsInChildren<Engine::Transform>(all, false);
    for (Engine::Transform* t : all) {
      if (t->gameObject()->tag() != tag) continue;
      out.push_back(t->gameObject());
      if (firstOnly) return;
    }
  });
}

}  // namespace

Engine::GameObject* FindWithTag(std::string_view tag) {
  std::vector<Engine::GameObject*> found;
  CollectTagged(tag, true, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Engine::GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Engine::GameObject*> found;
  CollectTagged(tag, false, found);
  return found;
}

// Adds three parts: the ticks up to 1970, the ticks since then in UTC, and the local offset. At
// 1970-01-02 00:00 UTC in a zone one hour ahead, 86400 + 3600 seconds add 900000000000 ticks to
// the epoch constant.
std::int64_t LocalTicksNow() {
  using namespace std::chrono;
  // Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
  constexpr std::int64_t k_EpochTicks = 621355968000000000LL;
  constexpr std::int64_t k_TicksPerSecond = 10000000LL;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The broken-down time is needed only for tm_gmtoff, the seconds east of UTC in force at this
  // moment, daylight saving included.
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, k_TicksPerSecond>>>(now.time_since_epoch());
  return k_EpochTicks + ticks.count() + static_cast<std::int64_t>(local.tm_gmtoff) * k_TicksPerSecond;
}

std::int32_t FoldTicks(std::int64_t ticks) {
  // Unsigned, so that the shift below brings in zeros. A value of 0x0000000500000003 folds to 3
  // XOR 5, which is 6.
  const auto bits = static_cast<std::uint64_t>(ticks);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::string FormatUniqueHash(std::int32_t r, std::int32_t h) {
  // Unsigned multiplication wraps by definition, where signed overflow would be undefined.
  // 2147483647 times 2 is 4294967294, which reads back as "-2".
  const std::uint32_t product = static_cast<std::uint32_t>(r) * static_cast<std::uint32_t>(h);
  return std::to_string(static_cast<std::int32_t>(product));
}

}  // namespace detail

// ------------------------------------------------------------------ searches

Engine::Transform* ExtensionMethods::FindDeepChild(const Engine::Transform* aParent, std::string_view aName) {
  if (aParent == nullptr) return nullptr;
  // The lookup at this level comes before any descent, so a direct child wins over a deeper match
  // under an earlier sibling. Below that the search goes depth first: with children P and Q, a
  // match at P/R/X is returned before one at Q/X.
  if (Engine::Transform* direct = aParent->Find(aName)) return direct;
  const int count = aParent->childCount();
  for (int i = 0; i < count; ++i)
    if (Engine::Transform* found = FindDeepChild(aParent->GetChild(i), aName)) return found;
  return nullptr;
}

Engine::Transform* ExtensionMethods::Search(const Engine::Transform* i_Target, std::string_view i_Name) {
  if (i_Target == nullptr) return nullptr;
  // Unlike FindDeepChild, this tests the start itself and compares the whole name, so a '/' has no
  // special meaning. A match deep under an earlier child comes before a later child of the target.
  // The cast lets a const start be returned as the same mutable type as the children.
  if (i_Target->gameObject()->name() == i_Name) return const_cast<Engine::Transform*>(i_Target);
  const int count = i_Target->childCount();
  for (int i = 0; i < count; ++i)
    if (Engine::Transform* found = Search(i_Target->GetChild(i), i_Name)) return found;
  return nullptr;
}

Engine::Transform* ExtensionMethods::FindParentThatHasChild(Engine::Transform* i_Parent, std::string_view i_Name,
                                                            int i_Deep) {
  if (i_Parent == nullptr) return nullptr;
  // Zero and negative depths count as 1, so the start is always examined. A depth of 3 covers the
  // start, its parent and its grandparent.
  const int limit = std::max(i_Deep, 1);
  Engine::Transform* at = i_Parent;
  for (int examined = 1;; ++examined) {
    if (FindDeepChild(at, i_Name) != nullptr) return at;
    Engine::Transform* up = at->parent();
    // Tested after the search, so the last transform allowed is searched too before it is returned
    // as the fallback.
    if (examined >= limit || up == nullptr) return at;
    at = up;
  }
}

// ------------------------------------------------------------------ transforms

void ExtensionMethods::Reset(Engine::Transform* i_Transform) {
  // These are local values, so the transform ends up placed exactly on its parent, not at the
  // world origin.
  i_Transform->setLocalPosition(Engine::Vector3(0, 0, 0));
  i_Transform->setLocalRotation(Engine::IdentityRotation());
  i_Transform->setLocalScale(Engine::Vector3(1, 1, 1));
}

// Works on the world position, so the shift follows the world's x axis however the parent is
// turned; AddLocalY below shifts within the parent's space.
void ExtensionMethods::AddX(Engine::Transform* i_Transform, float i_Amount) {
  Engine::Vector3 p = i_Transform->position();
  p.x += i_Amount;
  i_Transform->setPosition(p);
}

void ExtensionMethods::AddY(Engine::Transform* i_Transform, float i_Amount) {
  Engine::Vector3 p = i_Transform->position();
  p.y += i_Amount;
  i_Transform->setPosition(p);
}

void ExtensionMethods::AddLocalY(Engine::Transform* i_Transform, float i_Amount) {
  Engine::Vector3 p = i_Transform->localPosition();
  p.y += i_Amount;
  i_Transform->setLocalPosition(p);
}

void ExtensionMethods::SetX(Engine::Transform* i_Transform, float i_X) {
  // Only x is passed, and Change keeps the other two: (1, 2, 3) with 5 becomes (5, 2, 3).
  i_Transform->setPosition(Change(i_Transform->position(), i_X));
}
void ExtensionMethods::SetY(Engine::Transform* i_Transform, float i_Y) {
  // The empty optional means "keep x". A plain 0 could not serve, since it is a valid coordinate.
  i_Transform->setPosition(Change(i_Transform->position(), std::nullopt, i_Y));
}
void ExtensionMethods::SetZ(Engine::Transform* i_Transform, float i_Z) {
  i_Transform->setPosition(Change(i_Transform->position(), std::nullopt, std::nullopt, i_Z));
}
void ExtensionMethods::SetLocalX(Engine::Transform* i_Transform, float i_X) {
  i_Transform->setLocalPosition(Change(i_Transform->localPosition(), i_X));
}
void ExtensionMethods::SetLocalY(Engine::Transform* i_Transform, float i_Y) {
  i_Transform->setLocalPosition(Change(i_Transform->localPosition(), std::nullopt, i_Y));
}
void ExtensionMethods::SetLocalZ(Engine::Transform* i_Transform, float i_Z) {
  i_Transform->setLocalPosition(Change(i_Transform->localPosition(), std::nullopt, std::nullopt, i_Z));
}
void ExtensionMethods::SetLocalScaleX(Engine::Transform* i_Transform, float i_X) {
  i_Transform->setLocalScale(Change(i_Transform->localScale(), i_X));
}
void ExtensionMethods::SetLocalScaleY(Engine::Transform* i_Transform, float i_Y) {
  i_Transform->setLocalScale(Change(i_Transform->localScale(), std::nullopt, i_Y));
}
void ExtensionMethods::SetLocalScaleZ(Engine::Transform* i_Transform, float i_Z) {
  i_Transform->setLocalScale(Change(i_Transform->localScale(), std::nullopt, std::nullopt, i_Z));
}

void ExtensionMethods::SetLayerRecursively(Engine::Transform* i_Transform, std::string_view i_LayerName) {
  // The name is resolved once, and the overload below then walks the subtree by number.
  const int layer = Engine::LayerMask::NameToLayer(i_LayerName);
  if (layer < 0) return;
  SetLayerRecursively(i_Transform, layer);
}

void ExtensionMethods::SetLayerRecursively(Engine::Transform* i_Transform, int i_LayerNumber) {
  if (i_LayerNumber < 0) return;
  i_Transform->gameObject()->setLayer(i_LayerNumber);
  const int count = i_Transform->childCount();
  for (int i = 0; i < count; ++i) SetLayerRecursively(i_Transform->GetChild(i), i_LayerNumber);
}

void ExtensionMethods::SetActiveRecursivelyF(Engine::GameObject* i_Object, bool i_State, bool i_IncludeSelf) {
  if (i_IncludeSelf) i_Object->SetActive(i_State);
  // By index: an enable step run by SetActive may add children.
  const Engine::Transform* t = i_Object->transform();
  // The child count is read again on every pass, so children added along the way are switched too.
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i_State);
}

void ExtensionMethods::ActivateChildren(Engine::GameObject* i_Object, bool i_Activate) {
  // The object is switched before its descendants, so when activating, a child is reached after
  // its own parent has been set active.
  i_Object->SetActive(i_Activate);
  const Engine::Transform* t = i_Object->transform();
  for (int i = 0; i < t->childCount(); ++i) ActivateChildren(t->GetChild(i)->gameObject(), i_Activate);
}

void ExtensionMethods::SetParent(Engine::Component* i_Target, Engine::Transform* i_Parent) {
  Engine::Transform* t = i_Target->transform();
  // A component already under i_Parent is left alone instead of being attached to it again.
  if (t->parent() != i_Parent) t->SetParent(i_Parent, true);
}

Engine::Bounds ExtensionMethods::ComputeTotalBounds(const Engine::Transform* i_Target) {
  const Engine::GameObject* target = i_Target->gameObject();
  std::vector<Engine::Renderer*> renderers;
  target->GetComponentsInChildren<Engine::Renderer>(renderers, false);
  // An inactive target lists nothing above, but its own renderer still counts;
  // when it is active this repeats one already listed, which changes no box.
  if (Engine::Renderer* own = target->GetComponent<Engine::Renderer>()) renderers.push_back(own);
  // Must come before front() below, which needs at least one element.
  if (renderers.empty()) return Engine::Bounds(i_Target->position(), Engine::Vector3(0, 0, 0));
  // Starting from the first renderer, not from the target's position, keeps the
  // box the smallest one: a target away from its renderers is not inside it.
  Engine::Bounds total = renderers.front()->bounds();
  // Starts at 1 because total already holds the first renderer's box.
  for (std::size_t i = 1; i < renderers.size(); ++i) total.Encapsulate(renderers[i]->bounds());
  return total;
}

// ------------------------------------------------------------------ callbacks

void ExtensionMethods::AddListener(Engine::Button* i_Button, const Engine::Delegate<>& i_Action) {
  // An empty delegate is turned away here, so the click event does not receive a listener with
  // nothing to call.
  if (i_Button == nullptr || !i_Action) return;
  i_Button->onClick += i_Action;
}

void ExtensionMethods::RemoveListener(Engine::Button* i_Button, const Engine::Delegate<>& i_Action) {
  if (i_Button == nullptr || !i_Action) return;
  i_Button->onClick -= i_Action;
}

// ------------------------------------------------------------------ values

void ExtensionMethods::SetAlpha(Engine::Material* i_Material, float i_A) {
  // The colour is read, changed and written back whole, so red, green and blue survive. The alpha
  // is passed on without clamping.
  Engine::Color color = i_Material->color();
  color.a = i_A;
  i_Material->setColor(color);
}

void ExtensionMethods::SetAlpha(Engine::Text* i_Text, float i_Alpha) {
  if (i_Text == nullptr) return;
  Engine::Color color = i_Text->color();
  color.a = i_Alpha;
  i_Text->setColor(color);
}

void ExtensionMethods::SetAlpha(const Engine::Ref<Engine::Text>& i_Text, float i_Alpha) {
  // An empty Ref, or one to a destroyed label, arrives as null and is dropped by the overload
  // above.
  SetAlpha(i_Text.get(), i_Alpha);
}

Engine::Vector3 ExtensionMethods::Change(const Engine::Vector3& org, std::optional<float> x, std::optional<float> y,
                                         std::optional<float> z) {
  return Engine::Vector3(x.value_or(org.x), y.value_or(org.y), z.value_or(org.z));
}

Engine::Vector3 ExtensionMethods::Round(const Engine::Vector3& i_Vector3) {
  // nearbyint rounds halves to even in the default rounding mode; every step
  // stays in float so 0.125 gives 0.12 and 0.375 gives 0.38.
  const auto two = [](float c) {
    // Negative values mirror positive ones: -0.375 scales to -37.5, rounds to -38 and gives -0.38.
    // From about 83886 upward the scaled float has no fraction left, so rounding no longer changes
    // it.
    const float scaled = c * 100.0f;
    const float rounded = std::nearbyint(scaled);
    return rounded / 100.0f;
  };
  return Engine::Vector3(two(i_Vector3.x), two(i_Vector3.y), two(i_Vector3.z));
}

std::string ExtensionMethods::SetColor(std::string_view i_String, const Engine::Color& i_Color) {
  const auto channel = [](float c) {
    // Clamping keeps each channel to two hex digits: 0.2 becomes 51, written 33, while 1.2 becomes
    // 306 and is cut to 255, written FF.
    const int v = Engine::Mathf::RoundToInt(c * 255.0f);
    return v < 0 ? 0 : (v > 255 ? 255 : v);
  };
  // Six digits and the terminating zero.
  char hex[7];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<unsigned>(channel(i_Color.r)),
                static_cast<unsigned>(channel(i_Color.g)), static_cast<unsigned>(channel(i_Color.b)));
  std::string out = "<color=#";
  out += hex;
  out += '>';
  out += i_String;
  out += "</color>";
  return out;
}

std::string ExtensionMethods::GetUniqueHash() {
  // One generator for the class and one lock around it, the clock read and the
  // formatting, created on first use.
  static std::mutex syncLock;
  // The language makes the first construction of these statics thread-safe, so the lock need not
  // cover it. The seed is taken once, from the low 32 bits of the clock.
  static std::mt19937 random(
      static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  // Drawing changes the generator's state, so two threads must not do it at once.
  std::lock_guard<std::mutex> hold(syncLock);
  // Both bounds are inclusive; the -1 leaves 2147483647 out of the possible draws.
  std::uniform_int_distribution<std::int32_t> draw(std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max() - 1);
  const std::int32_t r = draw(random);
  const std::int32_t h = detail::FoldTicks(detail::LocalTicksNow());
  return detail::FormatUniqueHash(r, h);
}

std::string ExtensionMethods::Process(const std::exception& i_Exception, std::string_view i_Class,
                                      std::string_view i_FunctionName) {
  // Class "Shop", function "Open" and message "timeout" give "Shop-Open - Error: timeout  Stack:
  // ", with the trailing blank kept.
  std::string line;
  line += i_Class;
  line += '-';
  line += i_FunctionName;
  line += " - Error: ";
  line += i_Exception.what();
  line += "  Stack: ";
  return line;
}

}  // namespace BrevikSDKSlim
