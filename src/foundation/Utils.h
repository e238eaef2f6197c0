#pragma once
// Run-time functions of the kit that extend no particular type: muting the
// sounds around a full-screen ad, store links, the analytics category helper,
// static values of types found by name, canvas-space positions, copies of
// built-in object templates and a few collection clean-ups. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "src/foundation/EnumExtensions.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/SmallExtensions.h"

namespace Engine {
class AudioSource;
class Canvas;
class GameObject;
}  // namespace Engine

namespace BrevikSDKSlim {

// Raised when a ResourcesObject's path names no template file under content/assets.
class MissingResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Utils {
 public:
  Utils() = delete;

  // ---- sound around full-screen ads
  // Mutes every audio source on an active object of the loaded scenes that is
  // playing and not muted, and remembers exactly those, in the engine's order,
  // in place of whatever the last mute remembered. Sources that are muted
  // already (by the player's sound setting, say) or silent are not remembered,
  // so the restore leaves them as they are. A second mute without a restore
  // therefore remembers only what still played unmuted: the sources of the
  // first one stay muted after the restore.
  static void MuteAllAudioSources();
  // Unmutes each remembered source that still exists; destroyed ones are
  // skipped. The list is kept, so a second restore unmutes the same sources
  // again. Before any mute, or after one that found nothing, it does nothing.
  static void UnMuteAllAudioSources();
  // The sources the last mute remembered (empty before the first), as weak
  // references: one destroyed since tests absent.
  static const std::vector<Engine::Ref<Engine::AudioSource>>& mutedAudioSources() { return m_AudioSources; }

  // ---- canvas space (canvases are drawn over the screen, so world space is
  // screen pixels with the canvas's depth)
  // Projects the world position with the main camera and goes on as
  // ScreenToUISpace with the screen point's x and y. Throws std::logic_error
  // when there is no main camera.
  static Engine::Vector3 WorldToUISpace(Engine::Canvas* parentCanvas, const Engine::Vector3& worldPos);
  // The screen point taken into the canvas rectangle's own space and back to
  // world space at local depth 0, so the result lies in the canvas's plane.
  // The canvas must be present (std::invalid_argument otherwise).
  static Engine::Vector3 ScreenToUISpace(Engine::Canvas* parentCanvas, const Engine::Vector2& i_ScreenPos);

  // ---- built-in object templates
  // Reads the object template content/assets/<Path>.json (the JSON of one scene
  // object, as scene files write it) and returns a new instance of it at the
  // end of the active scene's roots, named "<template name>(Clone)". A path
  // that is empty, absolute, climbs out with "..", or names no file is a
  // MissingResourceError; a file that is not JSON or does not build one object
  // is an Engine::DataError (the engine has logged why).
  static Engine::GameObject* InstantiateResourcesObject(const ResourcesObject& i_Object);

  // ---- store links
  // With a non-empty id: opens "market://details?id=<id>" through the system's
  // link handler, then raises OnStoreLinkOpened("OpenStoreURL", id). An empty
  // id does nothing. i_IosStoreId is not used on any platform we ship.
  static void OpenUrlStore(const std::string& i_AndroidPackage, const std::string& i_IosStoreId);
  // The same with the category "OpenCrossPromoUrlStore".
  static void OpenCrossPromoUrlStore(const std::string& i_AndroidPackage, const std::string& i_IosStoreId);
  // "market://details?id=<id>", or "" for an empty id.
  static std::string GetUrlStore(const std::string& i_AndroidPackage, const std::string& i_IosStoreId);

  // Raised after a store link was opened, with (category, action = store id).
  // The analytics manager subscribes and sends its event with label "None" and
  // value 0; the kit's foundation cannot call it directly because it is built
  // on top of this layer. Starts with one empty handler, like every kit event.
  static Engine::Event<const std::string&, const std::string&> OnStoreLinkOpened;

  // The analytics category of the caller: each caller passes its own name.
  static std::string GetFuncName(std::string i_FuncName) { return i_FuncName; }

  // ---- types by name (the engine's type registry)
  // The first name of the list that names a registered type; null when none does
  // (or the list is empty). The registry is the only source of types, so the
  // names' order decides.
  static const Engine::TypeInfo* GetTypeByString(std::span<const std::string> i_Types);
  static const Engine::TypeInfo* GetTypeByName(const std::string& i_TypeName);
  static bool TypeExists(std::span<const std::string> i_Types) { return GetTypeByString(i_Types) != nullptr; }

  // ---- static values by name
  // C++ has no reflection, so a type lists the static members it wants readable
  // by name. The lookup order is properties, then fields, then instance
  // methods; an instance method is called on the value of the type's static
  // member "afInstance" (its single instance holder), which it receives.
  enum class eStaticMemberKind { Property, Field };
  using StaticGetter = std::function<std::any()>;
  using InstanceMethod = std::function<std::any(const std::any& i_Instance)>;
  static void RegisterStaticMember(const std::string& i_TypeName, const std::string& i_MemberName,
                                   StaticGetter i_Getter, eStaticMemberKind i_Kind = eStaticMemberKind::Field);
  static void RegisterInstanceMethod(const std::string& i_TypeName, const std::string& i_MethodName,
                                     InstanceMethod i_Method);
  // Forgets every member registered for the type.
  static void UnregisterMembers(const std::string& i_TypeName);
  // The member's value; empty when the type lists no member of that name (a type
  // that lists none is unknown here). An exception thrown by the member reaches
  // the caller; an instance method on a type whose "afInstance" is empty throws
  // std::logic_error, as calling a method without its object would.
  static std::any GetFieldValue(const std::string& i_TypeName, const std::string& i_FieldName);

  // ---- other functions
  // The number of names the enumeration declares (its EnumNames list).
  template <class E>
  static int GetEnumLength() {
    return static_cast<int>(EnumNames<E>::k_Values.size());
  }
  static void QuitApplication();
  static void ToggleBool(bool& i_Value) { i_Value = !i_Value; }

  // ---- collection clean-ups
  // Removes every null element, walking from the last index down. A Ref cannot
  // tell empty from destroyed, so a Ref to a destroyed object goes too.
  template <class T>
  static void ClearNullInList(std::vector<T>& i_List) {
    for (std::size_t i = i_List.size(); i-- > 0;)
      if (detail::IsAbsentValue(i_List[i])) i_List.erase(i_List.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Removes every key whose value is null or a destroyed engine object (a Ref
  // tests absent for both). Any map type with key iteration.
  template <class Map>
  static void ClearNullInDic(Map* i_SortedList) {
    if (i_SortedList == nullptr || i_SortedList->empty()) return;
    std::vector<typename Map::key_type> doomed;
    for (const auto& [key, value] : *i_SortedList)
      if (detail::IsAbsentValue(value)) doomed.push_back(key);
    for (const auto& key : doomed) i_SortedList->erase(key);
  }
  template <class Map>
  static void ClearNullInDic(Map& i_SortedList) {
    ClearNullInDic(&i_SortedList);
  }
  // Creates the sorted list when the variable holds none, then empties it.
  template <class T>
  static void InitAndClearDic(std::unique_ptr<std::map<int, T>>& i_SortedList) {
    if (!i_SortedList) i_SortedList = std::make_unique<std::map<int, T>>();
    i_SortedList->clear();
  }

  static constexpr std::string_view k_StoreLinkPrefix = "market://details?id=";
  static constexpr std::string_view k_OpenStoreUrlCategory = "OpenStoreURL";
  static constexpr std::string_view k_OpenCrossPromoCategory = "OpenCrossPromoUrlStore";

 private:
  static void OpenStoreLink(const std::string& i_AndroidPackage, std::string_view i_Category);

  // Replaced at every mute, never cleared.
  static std::vector<Engine::Ref<Engine::AudioSource>> m_AudioSources;
};

}  // namespace BrevikSDKSlim
