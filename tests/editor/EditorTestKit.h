#pragma once
// Shared pieces of the editor tools' tests: a copy of the sample project in a
// temporary folder, whole-file reads and writes, and the lines two texts
// differ in.
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace EditorTestKit {

std::filesystem::path FixturesDir();
std::string ReadBytes(const std::filesystem::path& i_File);
void WriteBytes(const std::filesystem::path& i_File, const std::string& i_Bytes);

// The lines (with their line ends) that differ between two texts once their
// common leading and trailing lines are set aside.
struct LineDiff {
  std::vector<std::string> removed;
  std::vector<std::string> added;
};
LineDiff DiffLines(const std::string& i_Before, const std::string& i_After);

// A copy of fixtures/project in a fresh temporary folder.
class SampleProject {
 public:
  SampleProject();
  std::filesystem::path Root() const { return m_Temp.path() / "project"; }
  std::filesystem::path Data() const { return Root() / "Assets"; }
  std::filesystem::path Manifest() const { return Data() / "Plugins/Android/AndroidManifest.xml"; }
  // Puts fixtures/manifests/<i_Name> in the project's manifest's place.
  void UseManifest(const std::string& i_Name) const;
  // Names of every file left in the manifest's folder (a stray temporary file
  // would show here).
  std::vector<std::string> ManifestFolderNames() const;

 private:
  TempDir m_Temp{"snug-editor"};
};

}  // namespace EditorTestKit
