/*
 * Independent static helpers, two groups of which keep state between calls. Muting stores weak
 * references that the later unmute works through, and the register functions fill a table, keyed
 * by type name, that GetFieldValue searches. The rest turn their arguments into a result or an
 * engine call: canvas positions, instances built from template files, store links and type
 * lookups.
 */
#include "src/foundation/Utils.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unordered_map>
#include <variant>

#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace BrevikSDKSlim {

std::vector<Engine::Ref<Engine::AudioSource>> Utils::m_AudioSources;

Engine::Event<const std::string&, const std::string&> Utils::OnStoreLinkOpened =
    Engine::Event<const std::string&, const std::string&>::WithEmptyHandler();

// ------------------------------------------------------------------ sound

void Utils::MuteAllAudioSources() {
  // Only sources on active objects; a disabled source is stopped, so the
  // playing test leaves it out as well.
  std::vector<Engine::AudioSource*> all;
  Engine::Runtime::Current().FindObjectsOfType<Engine::AudioSource>(all, false);
  std::vector<Engine::Ref<Engine::AudioSource>> playing;
  for (Engine::AudioSource* source : all)
    if (source->isPlaying() && !source->mute()) playing.emplace_back(source);
  m_AudioSources = std::move(playing);
  // These references were filled just above on the same thread, so they are used without the
  // presence test that the restore needs.
  for (const Engine::Ref<Engine::AudioSource>& source : m_AudioSources) source->setMute(true);
}

void Utils::UnMuteAllAudioSources() {
  for (const Engine::Ref<Engine::AudioSource>& source : m_AudioSources)
    if (Engine::AudioSource* live = source.get()) live->setMute(false);
}

// ------------------------------------------------------------------ canvas space

Engine::Vector3 Utils::WorldToUISpace(Engine::Canvas* parentCanvas, const Engine::Vector3& worldPos) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr)
    throw std::logic_error("WorldToUISpace needs a main camera: an enabled Camera tagged \"" +
                           std::string(Engine::Camera::k_MainCameraTag) + "\" on an active object");
  // Just x and y go on; the depth in z has no influence on the resulting canvas position.
  const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
  return ScreenToUISpace(parentCanvas, Engine::Vector2(screen.x, screen.y));
}

Engine::Vector3 Utils::ScreenToUISpace(Engine::Canvas* parentCanvas, const Engine::Vector2& i_ScreenPos) {
  if (parentCanvas == nullptr) throw std::invalid_argument("ScreenToUISpace needs a canvas");
  // Every canvas has its rect once it has laid out; On() only adds one to a
  // canvas made in code that has not laid out yet.
  const Engine::RectTransform& rect = Engine::RectTransform::On(*parentCanvas->gameObject());
  // The point is in the rectangle's own coordinates here; the canvas transform below takes it back
  // to world space.
  const Engine::Vector2 local = rect.ScreenToLocal(i_ScreenPos);
  return parentCanvas->transform()->TransformPoint(Engine::Vector3(local.x, local.y, 0.0f));
}

// ------------------------------------------------------------------ object templates

namespace {

// A relative path that stays below the assets folder: no root, no "..".
bool IsInsideAssets(const std::filesystem::path& relative) {
  // Compares whole path components: "ui/a..b.json" passes, while "ui/../a.json" is refused even
  // though it would end up inside the folder again.
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

Engine::GameObject* Utils::InstantiateResourcesObject(const ResourcesObject& i_Object) {
  const std::string& path = i_Object.path();
  const std::filesystem::path relative(path + ".json");
  // The empty path needs its own test, because with the extension added it becomes ".json", which
  // IsInsideAssets accepts.
  if (path.empty() || !IsInsideAssets(relative))
    throw MissingResourceError("InstantiateResourcesObject: \"" + path +
                               "\" does not name a built-in resource (a path below content/assets, without .json)");
  const std::filesystem::path file = Engine::Runtime::Current().contentDir() / "assets" / relative;
  std::error_code error;
  // With the error_code overload a failing file query reads as "not a regular file", so the caller
  // gets MissingResourceError and not a filesystem exception. A folder of that name is turned down
  // as well.
  if (!std::filesystem::is_regular_file(file, error))
    throw MissingResourceError("InstantiateResourcesObject: no built-in resource \"" + path + "\" (looked for " +
                               file.string() + ")");

  std::ifstream in(file, std::ios::binary);
  if (!in) throw Engine::DataError("InstantiateResourcesObject: could not open " + file.string());
  // The last argument switches parse exceptions off: malformed text comes back as a discarded
  // value, which is reported below together with the file's name.
  const Engine::Json objectTemplate = Engine::Json::parse(in, nullptr, false);
  if (objectTemplate.is_discarded())
    throw Engine::DataError("InstantiateResourcesObject: " + file.string() + " is not valid JSON");
  Engine::GameObject* instance = Engine::InstantiateTemplate(objectTemplate);
  if (instance == nullptr)
    throw Engine::DataError("InstantiateResourcesObject: the template in " + file.string() +
                            " could not be built (see the error log)");
  return instance;
}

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
  // Tested here too, so that an empty id gives an empty string and not a bare prefix. This
  // function builds text only: it opens nothing and raises no event.
  if (i_AndroidPackage.empty()) return {};
  return std::string(k_StoreLinkPrefix) + i_AndroidPackage;
}

// ------------------------------------------------------------------ types

const Engine::TypeInfo* Utils::GetTypeByString(std::span<const std::string> i_Types) {
  // A name that is not registered is passed over. For {"A", "B"} with just "B" registered the
  // result is B's type; with both registered it is A's.
  for (const std::string& name : i_Types)
    if (const Engine::TypeInfo* info = Engine::Registry::Get().Find(name)) return info;
  return nullptr;
}

const Engine::TypeInfo* Utils::GetTypeByName(const std::string& i_TypeName) {
  return Engine::Registry::Get().Find(i_TypeName);
}

// ------------------------------------------------------------------ static members

namespace {

// One readable member of a type. isMethod tells which callable is filled: getter for static
// members, method for instance methods; the other stays empty and must not be called.
struct Member {
  std::string name;
  Utils::eStaticMemberKind kind;  // unused for methods
  bool isMethod;
  Utils::StaticGetter getter;
  Utils::InstanceMethod method;
};

// Per type, in registration order (the order a type declares its members).
std::unordered_map<std::string, std::vector<Member>>& MemberTable() {
  // Being local to the function, the table is constructed at the first call, so a registration
  // made during another file's static initialisation already finds it ready.
  static std::unordered_map<std::string, std::vector<Member>> table;
  return table;
}

// Returns the first match in registration order. If a name is registered twice with the same kind,
// the earlier entry keeps answering until UnregisterMembers drops the type's whole list. The
// pointer refers into the vector and lasts until that vector next changes.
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
  // Field is a mere filler here, as FindMember ignores the kind of a method.
  MemberTable()[i_TypeName].push_back(
      Member{i_MethodName, eStaticMemberKind::Field, true, {}, std::move(i_Method)});
}

void Utils::UnregisterMembers(const std::string& i_TypeName) { MemberTable().erase(i_TypeName); }

std::any Utils::GetFieldValue(const std::string& i_TypeName, const std::string& i_FieldName) {
  const auto& table = MemberTable();
  // A type with no members listed here has nothing readable by name, whether or
  // not the engine registered it.
  const auto it = table.find(i_TypeName);
  // Looked up with find and not with [], so asking about an unknown type adds no empty entry to
  // the table.
  if (it == table.end()) return {};
  const std::vector<Member>& members = it->second;

  // One name may be listed in several kinds, and the order of these three searches decides: a
  // property "Score" hides a field "Score", which in turn hides a method of that name.
  if (const Member* m = FindMember(members, i_FieldName, false, eStaticMemberKind::Property)) return m->getter();
  if (const Member* m = FindMember(members, i_FieldName, false, eStaticMemberKind::Field)) return m->getter();
  if (const Member* m = FindMember(members, i_FieldName, true, eStaticMemberKind::Field)) {
    // The holder is read through this same function, so it may be registered as a property or as a
    // field. An empty result means either that the type lists no such member or that its getter
    // returned an empty value; both end in the exception. The getter must not register or
    // unregister members of this type, since m still points into its list.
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
