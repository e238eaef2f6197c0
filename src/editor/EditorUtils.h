#pragma once
// The kit's editor-side tools for one project: reading and editing its Android
// manifest and copying and deleting its files. They are the editor half of the
// kit's utilities; they work on a project's data folder given to them (there
// is no engine editor to ask for it), and nothing calls them while the game
// runs.
//
//   EditorUtils tools(DataFolderOf("/path/to/project"));
//   tools.UpdateAndroidManifestPackageName("com.example.game");
//
// Every operation loads the manifest fresh and, when it changes something,
// saves it whole and atomically; a saved manifest differs from the file only
// where the change is (see ManifestDocument). An operation that cannot do its
// work throws EditorStepError (missing or malformed manifest, missing entry or
// element) or EditorInputError (a refused argument); nothing is written then.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace BrevikSDKSlim {

// What an editing operation did.
enum class eManifestChange { Saved, AlreadySo };

class EditorUtils {
 public:
  explicit EditorUtils(std::filesystem::path i_DataFolder);

  const std::filesystem::path& DataFolder() const { return m_DataFolder; }
  // The data folder followed by "/Plugins/Android/AndroidManifest.xml".
  std::filesystem::path AndroidManifestPath() const;

  // ---- Android manifest
  // The android:value of the first meta-data entry whose android:name is
  // i_Name (names are compared as text, never put into a query); "" when there
  // is no such entry or it has no value.
  std::string FetchAndroidManifestData(std::string_view i_Name) const;
  // Writes i_Value into that entry's android:value. An equal value leaves the
  // file untouched (AlreadySo). A missing entry or value attribute is an
  // EditorStepError.
  eManifestChange SaveAndroidManifestData(std::string_view i_Value, std::string_view i_Name) const;
  // Whether any attribute of any element below the root has a value that
  // contains i_Text (case-sensitive).
  bool IsAttributionExists(std::string_view i_Text) const;
  // The root element's "package" attribute ("" when absent).
  std::string GetAndroidManifestPackageName() const;
  // Sets "package" when it differs. An empty name is an EditorInputError and a
  // root without "package" an EditorStepError: neither writes.
  eManifestChange UpdateAndroidManifestPackageName(std::string_view i_PackageName) const;
  // Appends <meta-data android:name=... android:value=... /> to the first
  // "application" element, unless any attribute value anywhere below the root
  // already contains i_Name (AlreadySo).
  eManifestChange AddManifestNode(std::string_view i_Name, std::string_view i_Value) const;
  // Adds android:<i_AttributeName>="<i_Value>" to the first "application"
  // element unless one of its attributes has a local name containing
  // i_AttributeName (AlreadySo). i_AttributeName must be an XML name without a
  // prefix (EditorInputError otherwise).
  eManifestChange AddManifestAttributeNew(std::string_view i_AttributeName, std::string_view i_Value) const;
  // Removes from every "application" element each attribute whose local name
  // contains "networkSecurityConfig" (AlreadySo when there is none).
  eManifestChange RemoveManifestAttributeNew() const;
  // Removes the first activity and the first meta-data entry whose
  // android:name is i_Name (compared as text), each with its lines; AlreadySo
  // when there is neither.
  eManifestChange RemoveManifestAttribute(std::string_view i_Name) const;

  // ---- files
  // Deletes the file, or the folder with everything in it, at i_Path inside
  // the data folder (resolved by ResolveInDataFolder: the data folder itself
  // and anything outside it are refused with EditorInputError). Returns false
  // when nothing is there or the deletion failed (o_Error, when given, says
  // why); a link is deleted, not what it points to.
  bool RemoveFileOrDirectoryRelativePath(std::string_view i_Path, std::error_code* o_Error = nullptr) const;
  // Copies the folder tree i_SourceFolder into i_DestFolder, creating it and
  // missing parents (+1 CopiedFolders for each folder created, +1 CopiedFiles
  // for each file copied, replaced files included). With i_Overwrite false an
  // existing destination file is an EditorStepError found before anything is
  // copied; a destination inside the source (or the source itself) would copy
  // without end and is an EditorInputError; a missing source an
  // EditorStepError. i_Debug is only handed down.
  void CopyFolder(const std::filesystem::path& i_SourceFolder, const std::filesystem::path& i_DestFolder, bool i_Debug,
                  bool i_Overwrite);
  // Copies one file, creating the destination's folder with missing parents.
  // A missing source returns false and creates nothing; an existing
  // destination with i_Overwrite false is an EditorStepError.
  bool CopyFile(const std::filesystem::path& i_SourceFile, const std::filesystem::path& i_DestFile,
                bool i_Overwrite) const;

  // What CopyFolder has done so far through this object; nothing resets them.
  int CopiedFiles = 0;
  int CopiedFolders = 0;

 private:
  void CopyFolderTree(const std::filesystem::path& i_Source, const std::filesystem::path& i_Dest, bool i_Debug,
                      bool i_Overwrite);

  std::filesystem::path m_DataFolder;
};

// The name of the mediation SDK key's meta-data entry. Its value is a secret.
inline constexpr std::string_view k_MaxSdkKeyMetaData = "applovin.sdk.key";
// The application attribute for the network security configuration.
inline constexpr std::string_view k_NetworkSecurityConfigAttribute = "networkSecurityConfig";
inline constexpr std::string_view k_NetworkSecurityConfigValue = "@xml/network_security_config";

}  // namespace BrevikSDKSlim
