#include "foundation/Utils.h"

#include <stdexcept>
#include <unordered_map>
#include <variant>

#include "engine/core/Application.h"

namespace BrevikSDKSlim {

Engine::Event<const std::string&, const std::string&> Utils::OnStoreLinkOpened =
    Engine::Event<const std::string&, const std::string&>::WithEmptyHandler();

// ------------------------------------------------------------------ store links

void Utils::OpenStoreLink(const std::string& i_AndroidPackage, std::string_view i_Category) {
  if (i_AndroidPackage.empty()) return;
  Engine::Application::OpenURL(std::string(k_StoreLinkPrefix) + i_AndroidPackage);
  OnStoreLinkOpened.Raise(std::string(i_Category), i_AndroidPackage);
}

void Utils::OpenUrlStore(const std::string& i_AndroidPackage, const std::string&) {
  OpenStoreLink(i_AndroidPackage, k_OpenStoreUrlCategory);
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_AndroidPackage, const std::string&) {
  OpenStoreLink(i_AndroidPackage, k_OpenCrossPromoCategory);
}

std::string Utils::GetUrlStore(const std::string& i_AndroidPackage, const std::string&) {
  if (i_AndroidPackage.empty()) return {};
  return std::string(k_StoreLinkPrefix) + i_AndroidPackage;
}

// ------------------------------------------------------------------ types

const Engine::TypeInfo* Utils::GetTypeByString(std::span<const std::string> i_Types) {
  for (const std::string& name : i_Types)
    if (const Engine::TypeInfo* info = Engine::Registry::Get().Find(name)) return info;
  return nullptr;
}

const Engine::TypeInfo* Utils::GetTypeByName(const std::string& i_TypeName) {
  return Engine::Registry::Get().Find(i_TypeName);
}

// ------------------------------------------------------------------ static members

namespace {

struct Member {
  std::string name;
  Utils::eStaticMemberKind kind;  // unused for methods
  bool isMethod;
  Utils::StaticGetter getter;
  Utils::InstanceMethod method;
};

// Per type, in registration order (the order a type declares its members).
std::unordered_map<std::string, std::vector<Member>>& MemberTable() {
  static std::unordered_map<std::string, std::vector<Member>> table;
  return table;
}

const Member* FindMember(const std::vector<Member>& members, const std::string& name, bool isMethod,
                         Utils::eStaticMemberKind kind) {
  for (const Member& m : members)
    if (m.name == name && m.isMethod == isMethod && (isMethod || m.kind == kind)) return &m;
  return nullptr;
}

}  // namespace

void Utils::RegisterStaticMember(const std::string& i_TypeName, const std::string& i_MemberName,
                                 StaticGetter i_Getter, eStaticMemberKind i_Kind) {
  MemberTable()[i_TypeName].push_back(Member{i_MemberName, i_Kind, false, std::move(i_Getter), {}});
}

void Utils::RegisterInstanceMethod(const std::string& i_TypeName, const std::string& i_MethodName,
                                   InstanceMethod i_Method) {
  MemberTable()[i_TypeName].push_back(
      Member{i_MethodName, eStaticMemberKind::Field, true, {}, std::move(i_Method)});
}

void Utils::UnregisterMembers(const std::string& i_TypeName) { MemberTable().erase(i_TypeName); }

std::any Utils::GetFieldValue(const std::string& i_TypeName, const std::string& i_FieldName) {
  const auto& table = MemberTable();
  // A type with no members listed here has nothing readable by name, whether or
  // not the engine registered it.
  const auto it = table.find(i_TypeName);
  if (it == table.end()) return {};
  const std::vector<Member>& members = it->second;

  if (const Member* m = FindMember(members, i_FieldName, false, eStaticMemberKind::Property)) return m->getter();
  if (const Member* m = FindMember(members, i_FieldName, false, eStaticMemberKind::Field)) return m->getter();
  if (const Member* m = FindMember(members, i_FieldName, true, eStaticMemberKind::Field)) {
    const std::any instance = GetFieldValue(i_TypeName, "afInstance");
    if (!instance.has_value())
      throw std::logic_error(i_TypeName + "." + i_FieldName + " needs an instance and the type has no afInstance");
    return m->method(instance);
  }
  return {};
}

// ------------------------------------------------------------------ other

void Utils::QuitApplication() { Engine::Application::Quit(); }

}  // namespace BrevikSDKSlim
