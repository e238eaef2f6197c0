/*
 * Compares two version records already held in memory and reports the kit entries the project
 * lacks or has at another version. The colour is derived from that status text, while the sync
 * works on the record files on disk.
 */
#include "src/editor/VersionsDiffEditor.h"

#include <algorithm>

#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ProjectPaths.h"

namespace BrevikSDKSlim {

std::string VersionsDiffEditor::VersionsDiffStatus() const {
  const std::vector<VersionInfo>& project = VersionsProject.VersionsList.Versions;
  if (project.empty()) return std::string(k_VersionsMissingStatus);
  std::string status;
  // Only kit entries are walked, so an extra project entry is never reported. With kit A 1, B 2
  // and project A 1, B 1 the result is "SDK Sync Needed: B | ".
  for (const VersionInfo& kit : VersionsSDK.VersionsList.Versions) {
    const auto match =
        std::find_if(project.begin(), project.end(), [&](const VersionInfo& p) { return p.Name == kit.Name; });
    // A kit SDK the project's record lacks is out of step as much as one with
    // another version.
    if (match != project.end() && match->Version == kit.Version) continue;
    if (status.empty()) status = k_VersionsSyncNeeded;
    status += kit.Name;
    status += k_VersionsSeparator;
  }
  return status;
}

Engine::Color VersionsDiffEditor::GetDiffStatusColor() const {
  if (VersionsDiffStatus().empty()) return {0.0f, 1.0f, 0.0f, 1.0f};
  return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
}

void VersionsDiffEditor::SyncJsonToProject(const std::filesystem::path& i_DataFolder) const {
  const std::filesystem::path root = ProjectFolderOf(i_DataFolder);
  const std::filesystem::path source = root / VersionsSDK.m_JsonFilePath;
  const std::filesystem::path dest = root / VersionsProject.m_JsonFilePath;
  EditorUtils files(i_DataFolder);
  // The lists in memory are untouched, so the status stays the same until VersionsProject is
  // loaded again.
  if (!files.CopyFile(source, dest, true)) throw EditorStepError("there is no kit record \"" + source.string() + "\"");
}

}  // namespace BrevikSDKSlim
