#pragma once
// Compares the kit's version record with the project's for the editor panel:
// a one-line status text, its colour, and the copy of the kit's record over
// the project's.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "src/editor/VersionRecords.h"

namespace BrevikSDKSlim {

inline constexpr std::string_view k_VersionsMissingStatus =
    "SDK Sync Needed: can't find versions json in project folder";
inline constexpr std::string_view k_VersionsSyncNeeded = "SDK Sync Needed: ";
inline constexpr std::string_view k_VersionsSeparator = " | ";

class VersionsDiffEditor {
 public:
  VersionsData VersionsSDK{true};
  VersionsData VersionsProject{false};

  template <class S>
  static void Describe(S& s) {
    s.Field("VersionsSDK", &VersionsDiffEditor::VersionsSDK);
    s.Field("VersionsProject", &VersionsDiffEditor::VersionsProject);
  }

  // "" when the records agree. A project record without entries gives
  // k_VersionsMissingStatus. Otherwise each kit entry, in the kit's order,
  // whose project entry (the first of that Name) has another Version or is
  // missing adds its Name and " | " after "SDK Sync Needed: ".
  std::string VersionsDiffStatus() const;
  // Green (0, 1, 0, 1) when the status is "", else yellow (1, 0.92156863,
  // 0.015686275, 1).
  Engine::Color GetDiffStatusColor() const;
  bool IsDiffExists() const { return !VersionsDiffStatus().empty(); }

  // Copies the kit's record file over the project's, both relative to the
  // project folder of i_DataFolder (ProjectFolderOf). Throws EditorStepError
  // when the kit's file is missing or the copy fails; the project's file is
  // then as it was.
  void SyncJsonToProject(const std::filesystem::path& i_DataFolder) const;
};

}  // namespace BrevikSDKSlim
