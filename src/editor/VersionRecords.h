#pragma once
// A record of the SDK packages a project uses and their versions: the kit
// ships one ("SDK") and each project keeps its own. A record is the indented
// JSON text of a VersionsList:
//
//   {
//       "Versions": [
//           { "Name": "MaxSdk", "Version": "12.1.0" }
//       ]
//   }
//
// The installed versions come from a table of the kit (label -> a version
// constant readable by name through Utils::GetFieldValue); C++ has no
// reflection, so each SDK's glue registers its constant, and tests hand in a
// table of their own.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace BrevikSDKSlim {

// The records are also fields of the settings asset (its VersionsDiff group),
// so each type describes its fields to the engine's registry.
struct VersionInfo {
  std::string Name;
  std::string Version;
  bool operator==(const VersionInfo&) const = default;

  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &VersionInfo::Name);
    s.Field("Version", &VersionInfo::Version);
  }
};

struct VersionsList {
  std::vector<VersionInfo> Versions;
  bool operator==(const VersionsList&) const = default;

  template <class S>
  static void Describe(S& s) {
    s.Field("Versions", &VersionsList::Versions);
  }
};

// A record without fields that nothing uses; it stands where the kit keeps its
// version types.
struct Versions {};

// One SDK the kit knows: its label in the records and where its version
// constant is (a type name and a static member name).
struct SdkVersionConstant {
  std::string Label;
  std::string TypeName;
  std::string FieldName;
};
// The ten SDKs the kit knows, in its order.
const std::vector<SdkVersionConstant>& KitSdkVersionConstants();

// The installed version of the SDK with that label; "" when the label is not
// one the table knows or its SDK is not installed.
using SdkVersionLookup = std::function<std::string(const std::string& i_Label)>;
// The kit's lookup: the label's constant through Utils::GetFieldValue (a
// string, or text convertible to one); "" when nothing is registered.
std::string KitSdkVersion(const std::string& i_Label);

// JSON text of a list, indented, and back. FromJson throws EditorStepError
// when the text is not JSON or not shaped like a list (a missing "Versions",
// "Name" or "Version" reads as empty, as the records have always been read).
std::string VersionsListToJson(const VersionsList& i_List);
VersionsList VersionsListFromJson(const std::string& i_Text, const std::string& i_Source);

class VersionsData {
 public:
  explicit VersionsData(bool i_IsSDK = false) : m_IsSDK(i_IsSDK) {}

  bool m_IsSDK;
  ::BrevikSDKSlim::VersionsList VersionsList;
  // The record's path, relative to the project folder (editor data).
  std::string m_JsonFilePath;
  // The project folder the path is relative to (not asset data).
  std::filesystem::path ProjectFolder;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_IsSDK", &VersionsData::m_IsSDK);
    s.Field("VersionsList", &VersionsData::VersionsList);
    s.Field("m_JsonFilePath", &VersionsData::m_JsonFilePath);
  }

  const std::string& JsonFilePath() const { return m_JsonFilePath; }
  std::filesystem::path JsonFile() const { return ProjectFolder / m_JsonFilePath; }

  // Reads the file into VersionsList. A missing, unreadable or malformed file
  // keeps the current list and throws EditorStepError saying why.
  void LoadFromJson();
  // Writes VersionsList to the file, replacing it atomically (the folder must
  // exist). A failed write leaves the file as it was and throws
  // EditorStepError.
  void SaveToJson() const;
  // Fills each entry's Version from the installed SDK of its Name; entries the
  // lookup answers "" for keep theirs. Returns how many versions changed.
  int UpdateVersions(const SdkVersionLookup& i_Lookup = KitSdkVersion);
};

}  // namespace BrevikSDKSlim
