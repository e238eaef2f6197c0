#pragma once
// The kit's small operations that every screen and manager leans on: the deep
// child search used by the set-up steps, callbacks invoked only when present,
// collection updates under absence and duplicate rules, and one-line transform,
// vector and colour conveniences.
//
// "Absent" follows the engine's rule for engine objects: a null pointer, or a
// Ref that is empty or whose object has been destroyed. For other values it is a
// plain null test (pointers, smart pointers, std::function, std::optional); a
// value type is never absent.
//
// Everything here runs on the main thread except GetUniqueHash, which may be
// called from any thread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "src/foundation/Random.h"

namespace Engine {
class Button;
class Material;
class Text;
}  // namespace Engine

namespace BrevikSDKSlim {

// Raised by the sorted-list AddIfNotNull when the key it settles on is taken.
class DuplicateKeyError : public std::invalid_argument {
 public:
  explicit DuplicateKeyError(int key);
  int key() const { return m_Key; }

 private:
  int m_Key;
};

namespace detail {

// Presence tests for any value the collection helpers meet.
template <class T>
bool IsAbsentValue(const T&) { return false; }
template <class T>
bool IsAbsentValue(T* value) { return value == nullptr; }
inline bool IsAbsentValue(std::nullptr_t) { return true; }
template <class T>
bool IsAbsentValue(const Engine::Ref<T>& value) { return !value; }
template <class T>
bool IsAbsentValue(const std::shared_ptr<T>& value) { return value == nullptr; }
template <class T, class D>
bool IsAbsentValue(const std::unique_ptr<T, D>& value) { return value == nullptr; }
template <class T>
bool IsAbsentValue(const std::optional<T>& value) { return !value.has_value(); }
template <class R, class... A>
bool IsAbsentValue(const std::function<R(A...)>& value) { return !value; }

// Calls any callable unless it tests empty (std::function, Engine::Delegate).
template <class F, class... V>
void InvokeIfPresent(const F& action, V&&... values) {
  if constexpr (std::is_constructible_v<bool, const F&>) {
    if (!static_cast<bool>(action)) return;
  }
  action(std::forward<V>(values)...);
}

// The engine object behind a pointer or Ref, for run-time type tests; null for
// values that are not engine objects.
template <class T>
const Engine::Object* AsObject(const T&) { return nullptr; }
template <class T>
const Engine::Object* AsObject(T* value) {
  if constexpr (std::is_base_of_v<Engine::Object, T>) return value;
  else return nullptr;
}
template <class T>
const Engine::Object* AsObject(const Engine::Ref<T>& value) { return value.get(); }

// True when the value's run-time type is the excluded type or derives from it.
// Types in the registry are engine types, so other values are never excluded.
template <class T>
bool IsExcluded(const T& value, const Engine::TypeInfo* exclude) {
  if (exclude == nullptr || !exclude->isInstance) return false;
  const Engine::Object* object = AsObject(value);
  return object != nullptr && exclude->isInstance(*object);
}

// The value a search returns for a found transform: its scene object, or its
// component of type T (null when it has none).
template <class T>
T* ValueOf(Engine::Transform* found) {
  if (found == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, Engine::GameObject>) return found->gameObject();
  else return found->gameObject()->GetComponent<T>();
}

// Active objects with this tag, over every loaded scene in root order, each
// root's subtree in subtree order (the engine's tag lookup).
Engine::GameObject* FindWithTag(std::string_view tag);
std::vector<Engine::GameObject*> FindGameObjectsWithTag(std::string_view tag);

// The parts of GetUniqueHash, apart so the arithmetic can be checked.
// 100-ns ticks of the current local date and time since 0001-01-01 00:00.
std::int64_t LocalTicksNow();
// Low 32 bits XOR high 32 bits.
std::int32_t FoldTicks(std::int64_t ticks);
// r * h with 32-bit two's-complement wrap, as decimal text.
std::string FormatUniqueHash(std::int32_t r, std::int32_t h);

}  // namespace detail

class ExtensionMethods {
 public:
  ExtensionMethods() = delete;

  // ---- presence and small conversions
  static bool IsNull(const Engine::Object* obj) { return obj == nullptr; }
  template <class T>
  static bool IsNull(const Engine::Ref<T>& obj) { return !obj; }
  static bool ToBoolean(int i_Int) { return i_Int == 1; }
  static int ToInt(bool i_Bool) { return i_Bool ? 1 : 0; }
  static bool IsBetween(float val, float low, float high) { return low <= val && val <= high; }
  static bool IsBetween(int val, int low, int high) { return low <= val && val <= high; }
  static bool IsBetween(int val, float low, float high) {
    return low <= static_cast<float>(val) && static_cast<float>(val) <= high;
  }

  // ---- searches below a transform
  // Direct children first (the engine's child lookup, so a name with '/' is a
  // path), then each child's subtree in child order; inactive children included.
  static Engine::Transform* FindDeepChild(const Engine::Transform* aParent, std::string_view aName);
  // The found object itself when T is GameObject, else its component of type T.
  template <class T>
  static T* FindDeepChild(const Engine::Transform* aParent, std::string_view aName) {
    return detail::ValueOf<T>(FindDeepChild(aParent, aName));
  }

  // Walks the whole subtree of i_Parent (of its root with i_FindGlobal), the
  // start first, and keeps the value of the LAST object named i_Name: a later
  // match without a T yields null even when an earlier match had one. Inactive
  // objects only with i_IncludeInactive. Null for a null parent.
  template <class T>
  static T* FindObject(const Engine::GameObject* i_Parent, std::string_view i_Name, bool i_IncludeInactive,
                       bool i_FindGlobal) {
    if (i_Parent == nullptr) return nullptr;
    const Engine::Transform* start = i_FindGlobal ? i_Parent->transform()->root() : i_Parent->transform();
    std::vector<Engine::Transform*> all;
    start->gameObject()->GetComponentsInChildren<Engine::Transform>(all, i_IncludeInactive);
    T* result = nullptr;
    for (Engine::Transform* t : all)
      if (t->gameObject()->name() == i_Name) result = detail::ValueOf<T>(t);
    return result;
  }

  // The T on the first object tagged i_TagName (null when that object has none).
  // Without i_FindGlobal: i_Parent's subtree, inactive objects only with
  // i_IncludeInactive. With it: every root of the active scene in root order,
  // inactive objects always included.
  template <class T>
  static T* FindObjectTag(const Engine::GameObject* i_Parent, std::string_view i_TagName, bool i_IncludeInactive,
                          bool i_FindGlobal) {
    std::vector<Engine::Transform*> all;
    if (i_FindGlobal) {
      for (const auto& root : Engine::Runtime::Current().activeScene().roots())
        root->GetComponentsInChildren<Engine::Transform>(all, true);
    } else {
      if (i_Parent == nullptr) return nullptr;
      i_Parent->GetComponentsInChildren<Engine::Transform>(all, i_IncludeInactive);
    }
    for (Engine::Transform* t : all)
      if (t->gameObject()->tag() == i_TagName) return t->gameObject()->GetComponent<T>();
    return nullptr;
  }

  // The first transform named i_Name in subtree order, i_Target first.
  static Engine::Transform* Search(const Engine::Transform* i_Target, std::string_view i_Name);

  // Examines i_Parent, then its parent and so on (at most i_Deep transforms, at
  // least one, stopping at a root) and returns the first one below which
  // FindDeepChild finds i_Name. When none does it returns the last transform it
  // examined, not null; callers must check the child themselves. Nothing calls
  // this today; it is kept as part of the kit's surface.
  static Engine::Transform* FindParentThatHasChild(Engine::Transform* i_Parent, std::string_view i_Name, int i_Deep);

  // ---- callbacks
  // A plain callback with any number of arguments, called when not empty.
  template <class... A>
  static void InvokeSafe(const std::function<void(A...)>& i_Action, std::type_identity_t<A>... i_Values) {
    if (i_Action) i_Action(i_Values...);
  }
  // An engine callback, called when not empty.
  template <class... A>
  static void InvokeSafe(const Engine::Delegate<A...>& i_Action, std::type_identity_t<A>... i_Values) {
    if (i_Action) i_Action(i_Values...);
  }
  // An engine event: every listener runs.
  template <class... A>
  static void InvokeSafe(Engine::Event<A...>& i_Event, std::type_identity_t<A>... i_Values) {
    i_Event.Raise(i_Values...);
  }
  template <class... A>
  static void InvokeSafe(Engine::Event<A...>* i_Event, std::type_identity_t<A>... i_Values) {
    if (i_Event != nullptr) i_Event->Raise(i_Values...);
  }

  // Adds a listener that runs i_Callback (when present) the next time the event
  // fires and then removes itself. The listener keeps its own small record
  // until it fires; a registration on an event that never fires again keeps
  // that record for the rest of the run.
  template <class... A>
  static void RegisterOnce(Engine::Event<A...>& i_Action, Engine::Delegate<A...> i_Callback) {
    struct Once {
      Engine::Event<A...>* event = nullptr;
      Engine::Delegate<A...> callback;
      Engine::Delegate<A...> self;  // the registered listener, to remove it by identity
      bool fired = false;
    };
    auto once = std::make_shared<Once>();
    once->event = &i_Action;
    once->callback = std::move(i_Callback);
    Engine::Delegate<A...> listener([once](A... args) {
      // Removes the listener even when the callback throws, and drops the
      // record's copy of it so the record is freed.
      struct RemoveAfter {
        Once& o;
        ~RemoveAfter() {
          if (!o.self) return;
          Engine::Delegate<A...> self = o.self;
          o.self = Engine::Delegate<A...>();
          *o.event -= self;
        }
      } removeAfter{*once};
      if (once->fired) return;  // a raise nested in the callback's own raise
      once->fired = true;
      if (once->callback) once->callback(args...);
    });
    once->self = listener;
    i_Action += listener;
  }

  // Adds the callback to, or removes it from, the button's click event when the
  // button and the callback are both present. Removal is by identity: pass the
  // same delegate (or a copy of it) that was added.
  static void AddListener(Engine::Button* i_Button, const Engine::Delegate<>& i_Action);
  static void RemoveListener(Engine::Button* i_Button, const Engine::Delegate<>& i_Action);

  // Calls i_Action with each element in index order; an empty callback calls nothing.
  template <class R, class F>
  static void ForEach2(R&& i_Array, const F& i_Action) {
    for (std::size_t i = 0; i < std::size(i_Array); ++i) detail::InvokeIfPresent(i_Action, i_Array[i]);
  }

  // ---- collections
  // True at the first present element equal to the item; false for an absent
  // array or item. Elements compare with ==, so ids of the same value match.
  template <class R, class T>
    requires(!std::is_pointer_v<R>)
  static bool Contains(const R& i_Array, const T& i_Item) {
    if (detail::IsAbsentValue(i_Item)) return false;
    for (const auto& element : i_Array) {
      if (detail::IsAbsentValue(element)) continue;
      if (element == i_Item) return true;
    }
    return false;
  }
  template <class R, class T>
  static bool Contains(const R* i_Array, const T& i_Item) {
    return i_Array != nullptr && Contains(*i_Array, i_Item);
  }

  template <class T>
  static void AddIfNotNull(std::vector<T>& i_List, const std::type_identity_t<T>& i_Value) {
    if (!detail::IsAbsentValue(i_Value)) i_List.push_back(i_Value);
  }
  // Adds unless the value is absent or its run-time type is i_Exclude or derives
  // from it (a null i_Exclude excludes nothing). For engine objects.
  template <class T>
  static void AddIfNotNull(std::vector<T>& i_List, const std::type_identity_t<T>& i_Value,
                           const Engine::TypeInfo* i_Exclude) {
    if (detail::IsAbsentValue(i_Value) || detail::IsExcluded(i_Value, i_Exclude)) return;
    i_List.push_back(i_Value);
  }
  template <class T>
  static void AddIfNotExists(std::vector<T>& i_List, const std::type_identity_t<T>& i_Value) {
    if (detail::IsAbsentValue(i_Value)) return;
    if (std::find(i_List.begin(), i_List.end(), i_Value) != i_List.end()) return;
    i_List.push_back(i_Value);
  }
  // Removes the first element equal to a present value.
  template <class T>
  static void RemoveIfNotNull(std::vector<T>& i_List, const std::type_identity_t<T>& i_Value) {
    if (detail::IsAbsentValue(i_Value)) return;
    auto it = std::find(i_List.begin(), i_List.end(), i_Value);
    if (it != i_List.end()) i_List.erase(it);
  }

  // Sorted list keyed by int. Adds a present, not excluded value that the list
  // does not hold yet, under i_KeyOrder or, when that is taken and not above
  // 9999, under the first free key from i_KeyOrder up to 9999. When the key it
  // settles on is taken (all of i_KeyOrder..9999 used, or a taken key above
  // 9999) it throws DuplicateKeyError and leaves the list unchanged.
  template <class T>
  static void AddIfNotNull(std::map<int, T>& i_List, const std::type_identity_t<T>& i_Value,
                           const Engine::TypeInfo* i_Exclude, int i_KeyOrder) {
    if (detail::IsAbsentValue(i_Value) || detail::IsExcluded(i_Value, i_Exclude)) return;
    for (const auto& entry : i_List)
      if (entry.second == i_Value) return;
    int key = i_KeyOrder;
    if (i_List.count(key) != 0 && i_KeyOrder <= k_MaxProbedKey) {
      while (i_List.count(key) != 0 && key < k_MaxProbedKey) ++key;
    }
    if (i_List.count(key) != 0) throw DuplicateKeyError(key);
    i_List.emplace(key, i_Value);
  }
  // Removes the entry of the first equal value (in key order).
  template <class T>
  static void RemoveIfNotNull(std::map<int, T>* i_List, const std::type_identity_t<T>& i_Value) {
    if (i_List == nullptr || detail::IsAbsentValue(i_Value)) return;
    for (auto it = i_List->begin(); it != i_List->end(); ++it) {
      if (it->second == i_Value) {
        i_List->erase(it);
        return;
      }
    }
  }
  template <class T>
  static void RemoveIfNotNull(std::map<int, T>& i_List, const std::type_identity_t<T>& i_Value) {
    RemoveIfNotNull(&i_List, i_Value);
  }

  template <class T>
  static void EnQueue(std::vector<T>& i_List, std::type_identity_t<T> i_Item) {
    i_List.push_back(std::move(i_Item));
  }
  // The first element, removed; the default value when the list is empty.
  template <class T>
  static T DeQueue(std::vector<T>& i_List) {
    if (i_List.empty()) return T{};
    T first = std::move(i_List.front());
    i_List.erase(i_List.begin());
    return first;
  }
  // The element at i_Index, or the default value outside [0, count).
  template <class T>
  static T GetItem(const std::vector<T>& i_List, int i_Index) {
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= i_List.size()) return T{};
    return i_List[static_cast<std::size_t>(i_Index)];
  }
  // An element drawn uniformly with Random::Range; throws std::out_of_range on
  // an empty list.
  template <class T>
  static const T& GetRandomItem(const std::vector<T>& i_List) {
    return i_List.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(i_List.size()))));
  }
  template <class T>
  static void Swap(std::vector<T>& list, int i, int j) {
    using std::swap;
    swap(list.at(static_cast<std::size_t>(i)), list.at(static_cast<std::size_t>(j)));
  }
  // Swaps each index i with one drawn from [i, count), so every order can come out.
  template <class T>
  static void Shuffle(std::vector<T>& i_List) {
    const int count = static_cast<int>(i_List.size());
    for (int i = 0; i < count; ++i) Swap(i_List, i, Random::Range(i, count));
  }

  // ---- transforms and objects
  static void Reset(Engine::Transform* i_Transform);
  static void AddX(Engine::Transform* i_Transform, float i_Amount);
  static void AddY(Engine::Transform* i_Transform, float i_Amount);
  static void AddLocalY(Engine::Transform* i_Transform, float i_Amount);
  static void SetX(Engine::Transform* i_Transform, float i_X);
  static void SetY(Engine::Transform* i_Transform, float i_Y);
  static void SetZ(Engine::Transform* i_Transform, float i_Z);
  static void SetLocalX(Engine::Transform* i_Transform, float i_X);
  static void SetLocalY(Engine::Transform* i_Transform, float i_Y);
  static void SetLocalZ(Engine::Transform* i_Transform, float i_Z);
  static void SetLocalScaleX(Engine::Transform* i_Transform, float i_X);
  static void SetLocalScaleY(Engine::Transform* i_Transform, float i_Y);
  static void SetLocalScaleZ(Engine::Transform* i_Transform, float i_Z);

  // A name that names no layer changes nothing.
  static void SetLayerRecursively(Engine::Transform* i_Transform, std::string_view i_LayerName);
  // The object's layer, then each child's subtree in child order; nothing for a
  // negative number.
  static void SetLayerRecursively(Engine::Transform* i_Transform, int i_LayerNumber);

  // The object itself (with i_IncludeSelf) and its direct children only.
  static void SetActiveRecursivelyF(Engine::GameObject* i_Object, bool i_State, bool i_IncludeSelf);
  // The object and every descendant, depth first.
  static void ActivateChildren(Engine::GameObject* i_Object, bool i_Activate);

  // Re-parents the component's transform keeping its world placement, only when
  // its parent differs.
  static void SetParent(Engine::Component* i_Target, Engine::Transform* i_Parent);

  // The smallest world-aligned box around the bounds of every renderer
  // (enabled or not) on the active objects of i_Target's subtree, and of the
  // renderer on i_Target's own object whether or not that object is active.
  // With no renderer at all it is a box of zero size at i_Target's world
  // position. i_Target must be present.
  static Engine::Bounds ComputeTotalBounds(const Engine::Transform* i_Target);

  // Every T on every object of every loaded scene, inactive ones included.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> out;
    Engine::Runtime::Current().ForEachRoot([&](Engine::GameObject& root) { root.GetComponentsInChildren<T>(out, true); });
    return out;
  }
  // The second T on the object and its active descendants (subtree order).
  template <class T>
  static T* GetComponentInChildrenNoRoot(const Engine::Transform* i_Transform) {
    std::vector<T*> found;
    i_Transform->gameObject()->GetComponentsInChildren<T>(found, false);
    return found.size() >= 2 ? found[1] : nullptr;
  }
  template <class T>
  static T* GetSafeComponent(const Engine::GameObject* i_Object) {
    return i_Object->GetComponent<T>();
  }
  // The T on the first active object anywhere with that tag; the first argument
  // is not consulted.
  template <class T>
  static T* GetComponenetByTagSafe(const Engine::Component*, std::string_view i_Tag) {
    Engine::GameObject* found = detail::FindWithTag(i_Tag);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
  }
  // The Ts of every active object with that tag that has one.
  template <class T>
  static std::vector<T*> GetComponenetsByTagSafe(const Engine::Component*, std::string_view i_Tag) {
    std::vector<T*> out;
    for (Engine::GameObject* go : detail::FindGameObjectsWithTag(i_Tag))
      if (T* c = go->GetComponent<T>()) out.push_back(c);
    return out;
  }
  // For every tagged object of the component's subtree (inactive included), its
  // T, or null when it has none.
  template <class T>
  static std::vector<T*> GetComponenetsInChildrenByTagSafe(const Engine::Component* i_Component,
                                                           std::string_view i_Tag) {
    std::vector<Engine::Transform*> all;
    i_Component->gameObject()->GetComponentsInChildren<Engine::Transform>(all, true);
    std::vector<T*> out;
    for (Engine::Transform* t : all)
      if (t->gameObject()->tag() == i_Tag) out.push_back(t->gameObject()->GetComponent<T>());
    return out;
  }

  // ---- vectors, rotations, colours, text
  static Engine::Vector3 Change(const Engine::Vector3& org, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  static Engine::Vector3 Clone(const Engine::Vector3& i_Vector3) { return i_Vector3; }
  // Euler angles in degrees.
  static Engine::Quaternion ToQuaternion(const Engine::Vector3& i_Vector3) { return Engine::Euler(i_Vector3); }
  // Two decimals per component; halves go to the even hundredth, in single precision.
  static Engine::Vector3 Round(const Engine::Vector3& i_Vector3);
  // Replaces only the alpha of the material's colour; the material must be
  // present. Pass renderer->material() to change one object's look alone.
  static void SetAlpha(Engine::Material* i_Material, float i_A);
  // Replaces only the alpha of the label's colour (not its tint); nothing when
  // the label is absent (null, or a Ref to a destroyed label).
  static void SetAlpha(Engine::Text* i_Text, float i_Alpha);
  static void SetAlpha(const Engine::Ref<Engine::Text>& i_Text, float i_Alpha);
  // "<color=#RRGGBB>text</color>" for the text labels' rich text; alpha is not written.
  static std::string SetColor(std::string_view i_String, const Engine::Color& i_Color);

  // A pseudo-random number times the folded local time, as text. Despite the
  // name it is NOT unique (two calls can give the same text); nothing calls it.
  // Kept as the kit's surface; it takes its own lock, so any thread may call it.
  static std::string GetUniqueHash();

  // ---- diagnostics that show nothing
  // Builds "{class}-{function} - Error: {message}  Stack: {stack}"; our
  // exceptions carry no stack trace, so that part is empty. The line is only
  // returned, never logged.
  static std::string Process(const std::exception& i_Exception, std::string_view i_Class,
                             std::string_view i_FunctionName);
  // Presence checks that report nothing; kept so kit code can mark its checks.
  template <class T>
  static void ReferenceCheck(const T& i_Item, std::string_view, std::string_view) {
    (void)detail::IsAbsentValue(i_Item);
  }
  template <class T>
  static void ReferenceCheck(const std::vector<T>& i_Array, std::string_view, std::string_view) {
    for (const T& item : i_Array)
      if (detail::IsAbsentValue(item)) break;
  }
  template <class T>
  static void ShowDebugErrorIfNull(const T& i_Target, std::string_view, std::string_view, std::string_view) {
    (void)detail::IsAbsentValue(i_Target);
  }

  static constexpr int k_MaxProbedKey = 9999;
};

}  // namespace BrevikSDKSlim
