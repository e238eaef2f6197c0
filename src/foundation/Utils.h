#pragma once
// Run-time functions of the kit that extend no particular type: store links,
// the analytics category helper, static values of types found by name, and a few
// collection clean-ups. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "foundation/EnumExtensions.h"
#include "foundation/ExtensionMethods.h"

namespace BrevikSDKSlim {

class Utils {
 public:
  Utils() = delete;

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
};

}  // namespace BrevikSDKSlim
