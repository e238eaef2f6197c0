/*
 * Converts version records between JSON text and lists, and refreshes them from the kit's table of
 * version constants. VersionsData reads its file through VersionsListFromJson and writes it
 * through VersionsListToJson. UpdateVersions changes only the list in memory, so SaveToJson must
 * follow for the file to change.
 */
#include "src/editor/VersionRecords.h"

#include <any>
#include <nlohmann/json.hpp>
#include <string_view>

#include "src/editor/AtomicFile.h"
#include "src/editor/EditorErrors.h"
#include "src/foundation/Utils.h"

namespace BrevikSDKSlim {
namespace {

// Records are a few lines; a file far larger is not one.
constexpr std::size_t k_MaxRecordBytes = 1024 * 1024;

// any_cast matches the exact held type, so each kind of text is tried in turn. An empty any,
// another type or a null pointer gives "", which UpdateVersions takes as no installed version.
std::string TextOf(const std::any& i_Value) {
  if (const auto* s = std::any_cast<std::string>(&i_Value)) return *s;
  if (const auto* v = std::any_cast<std::string_view>(&i_Value)) return std::string(*v);
  if (const auto* c = std::any_cast<const char*>(&i_Value)) return *c != nullptr ? std::string(*c) : std::string();
  return "";
}

// A missing or null member reads as "", but a value of another type, such as a number, throws
// instead of being converted.
std::string StringMember(const nlohmann::json& i_Object, const char* i_Key, const std::string& i_Source) {
  const auto it = i_Object.find(i_Key);
  if (it == i_Object.end() || it->is_null()) return "";
  if (!it->is_string()) throw EditorStepError("\"" + i_Source + "\": \"" + i_Key + "\" is not a string");
  return it->get<std::string>();
}

}  // namespace

const std::vector<SdkVersionConstant>& KitSdkVersionConstants() {
  // Built once, on the first call, so the returned reference stays valid. The label "MaxSdk" gives
  // the type name "BrevikSDKSlim.SdkVersion.MaxSdk" and the field "Version".
  static const std::vector<SdkVersionConstant> table = [] {
    std::vector<SdkVersionConstant> rows;
    for (const char* label : {"MaxSdk", "GameAnalytics", "AppMetrica", "IronSource", "AppsFlyer", "Facebook", "AdMob",
                              "Firebase", "Trova", "BrevikSDKSlim"})
      rows.push_back({label, std::string("BrevikSDKSlim.SdkVersion.") + label, "Version"});
    return rows;
  }();
  return table;
}

std::string KitSdkVersion(const std::string& i_Label) {
  for (const SdkVersionConstant& row : KitSdkVersionConstants())
    if (row.Label == i_Label) return TextOf(Utils::GetFieldValue(row.TypeName, row.FieldName));
  return "";
}

std::string VersionsListToJson(const VersionsList& i_List) {
  // ordered_json writes members in the order they are added, so Name stays ahead of Version.
  nlohmann::ordered_json versions = nlohmann::ordered_json::array();
  for (const VersionInfo& info : i_List.Versions)
    versions.push_back(nlohmann::ordered_json{{"Name", info.Name}, {"Version", info.Version}});
  nlohmann::ordered_json record;
  record["Versions"] = std::move(versions);
  return record.dump(4) + "\n";
}

VersionsList VersionsListFromJson(const std::string& i_Text, const std::string& i_Source) {
  // With exceptions turned off, bad text yields a discarded value, which lets the error thrown
  // below name the source.
  const nlohmann::json json = nlohmann::json::parse(i_Text, nullptr, false);
  if (json.is_discarded()) throw EditorStepError("\"" + i_Source + "\" is not JSON");
  if (!json.is_object()) throw EditorStepError("\"" + i_Source + "\" is not a JSON object");
  VersionsList list;
  const auto versions = json.find("Versions");
  if (versions == json.end() || versions->is_null()) return list;
  if (!versions->is_array()) throw EditorStepError("\"" + i_Source + "\": \"Versions\" is not an array");
  for (const nlohmann::json& entry : *versions) {
    if (!entry.is_object()) throw EditorStepError("\"" + i_Source + "\": an entry of \"Versions\" is not an object");
    list.Versions.push_back({StringMember(entry, "Name", i_Source), StringMember(entry, "Version", i_Source)});
  }
  return list;
}

void VersionsData::LoadFromJson() {
  const std::filesystem::path file = JsonFile();
  // Parsed into a new list first: a failure keeps the current one.
  VersionsList = VersionsListFromJson(ReadWholeFile(file, k_MaxRecordBytes), file.string());
}

void VersionsData::SaveToJson() const { WriteFileAtomically(JsonFile(), VersionsListToJson(VersionsList)); }

int VersionsData::UpdateVersions(const SdkVersionLookup& i_Lookup) {
  int changed = 0;
  for (VersionInfo& info : VersionsList.Versions) {
    const std::string installed = i_Lookup(info.Name);
    // Versions are compared as plain text, with no notion of newer or older: a recorded "12.1.0"
    // becomes "12.0.0" if that is installed, and counts as one change. An equal version is not
    // counted.
    if (installed.empty() || installed == info.Version) continue;
    info.Version = installed;
    ++changed;
  }
  return changed;
}

}  // namespace BrevikSDKSlim
