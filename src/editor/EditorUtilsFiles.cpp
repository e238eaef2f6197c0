// The file and folder operations of EditorUtils.
#include <algorithm>
#include <string>
#include <vector>

#include "src/editor/AtomicFile.h"
#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ProjectPaths.h"

namespace BrevikSDKSlim {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& i_Path) { return "\"" + i_Path.string() + "\""; }

// The entries directly in a folder, by name, so copies run in one order.
std::vector<fs::directory_entry> SortedEntries(const fs::path& i_Folder) {
  std::error_code ec;
  fs::directory_iterator it(i_Folder, ec);
  if (ec) throw EditorStepError("cannot list the folder " + Quoted(i_Folder) + ": " + ec.message());
  std::vector<fs::directory_entry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
  if (ec) throw EditorStepError("cannot list the folder " + Quoted(i_Folder) + ": " + ec.message());
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  return entries;
}

// Checks the whole tree before anything is copied, so a copy that cannot
// finish does not start.
void CheckCopyPlan(const fs::path& i_Source, const fs::path& i_Dest, bool i_Overwrite) {
  std::error_code ec;
  const fs::file_status destStatus = fs::status(i_Dest, ec);
  if (fs::exists(destStatus) && !fs::is_directory(destStatus))
    throw EditorStepError(Quoted(i_Dest) + " exists and is not a folder");
  for (const fs::directory_entry& entry : SortedEntries(i_Source)) {
    const fs::path target = i_Dest / entry.path().filename();
    if (entry.is_symlink() && entry.is_directory())
      throw EditorStepError(Quoted(entry.path()) + " is a link to a folder; links to folders are not copied");
    if (entry.is_directory()) {
      CheckCopyPlan(entry.path(), target, i_Overwrite);
    } else if (entry.is_regular_file()) {
      const fs::file_status status = fs::status(target, ec);
      if (fs::is_directory(status)) throw EditorStepError(Quoted(target) + " is a folder, so the file can't go there");
      if (fs::exists(status) && !i_Overwrite)
        throw EditorStepError(Quoted(target) + " exists already; nothing was copied (allow overwriting to replace it)");
    } else {
      throw EditorStepError(Quoted(entry.path()) + " is neither a file nor a folder");
    }
  }
}

}  // namespace

bool EditorUtils::RemoveFileOrDirectoryRelativePath(std::string_view i_Path, std::error_code* o_Error) const {
  const fs::path target = ResolveInDataFolder(m_DataFolder, i_Path);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (!fs::exists(status)) {
    if (o_Error != nullptr) *o_Error = ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  if (fs::is_directory(status))
    fs::remove_all(target, ec);
  else
    fs::remove(target, ec);
  if (ec) {
    if (o_Error != nullptr) *o_Error = ec;
    return false;
  }
  return true;
}

void EditorUtils::CopyFolder(const fs::path& i_SourceFolder, const fs::path& i_DestFolder, bool i_Debug,
                             bool i_Overwrite) {
  std::error_code ec;
  if (!fs::is_directory(fs::status(i_SourceFolder, ec)))
    throw EditorStepError("there is no folder " + Quoted(i_SourceFolder));
  if (IsSameOrInside(i_DestFolder, i_SourceFolder))
    throw EditorInputError("can't copy " + Quoted(i_SourceFolder) + " into " + Quoted(i_DestFolder) +
                           ": the destination is inside the source, so the copy would never end");
  CheckCopyPlan(i_SourceFolder, i_DestFolder, i_Overwrite);
  CopyFolderTree(i_SourceFolder, i_DestFolder, i_Debug, i_Overwrite);
}

void EditorUtils::CopyFolderTree(const fs::path& i_Source, const fs::path& i_Dest, bool i_Debug, bool i_Overwrite) {
  std::error_code ec;
  if (!fs::exists(i_Dest, ec)) {
    fs::create_directories(i_Dest, ec);
    if (ec) throw EditorStepError("cannot create the folder " + Quoted(i_Dest) + ": " + ec.message());
    ++CopiedFolders;
  }
  const std::vector<fs::directory_entry> entries = SortedEntries(i_Source);
  for (const fs::directory_entry& entry : entries) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = i_Dest / entry.path().filename();
    if (!i_Overwrite && fs::exists(target, ec))
      throw EditorStepError(Quoted(target) + " exists already (allow overwriting to replace it)");
    CopyFileAtomically(entry.path(), target);
    ++CopiedFiles;
  }
  for (const fs::directory_entry& entry : entries)
    if (entry.is_directory() && !entry.is_symlink())
      CopyFolderTree(entry.path(), i_Dest / entry.path().filename(), i_Debug, i_Overwrite);
}

bool EditorUtils::CopyFile(const fs::path& i_SourceFile, const fs::path& i_DestFile, bool i_Overwrite) const {
  std::error_code ec;
  const fs::file_status source = fs::status(i_SourceFile, ec);
  if (!fs::exists(source)) return false;
  if (!fs::is_regular_file(source)) throw EditorStepError(Quoted(i_SourceFile) + " is not a file");
  const fs::file_status dest = fs::status(i_DestFile, ec);
  if (fs::is_directory(dest)) throw EditorStepError(Quoted(i_DestFile) + " is a folder");
  if (fs::exists(dest) && !i_Overwrite)
    throw EditorStepError(Quoted(i_DestFile) + " exists already (allow overwriting to replace it)");
  if (i_DestFile.has_parent_path()) {
    fs::create_directories(i_DestFile.parent_path(), ec);
    if (ec) throw EditorStepError("cannot create the folder " + Quoted(i_DestFile.parent_path()) + ": " + ec.message());
  }
  CopyFileAtomically(i_SourceFile, i_DestFile);
  return true;
}

}  // namespace BrevikSDKSlim
