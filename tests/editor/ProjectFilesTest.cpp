// Removing and copying project files: what is removed or copied, the
// counters, and the paths and copies that are refused with nothing touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorTestKit.h"
#include "TempDir.h"
#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ProjectPaths.h"

using namespace BrevikSDKSlim;
using namespace EditorTestKit;
namespace fs = std::filesystem;

namespace {

// Every path below a folder with the bytes of each file, for "nothing
// changed" checks.
std::map<std::string, std::string> Snapshot(const fs::path& i_Folder) {
  // Keys are paths relative to the folder, so snapshots of two different folders, such as a source
  // and its copy, can be compared directly.
  std::map<std::string, std::string> files;
  // A missing folder gives an empty map instead of an exception from the iterator.
  if (!fs::exists(i_Folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(i_Folder)) {
    const std::string name = entry.path().lexically_relative(i_Folder).string();
    // Folders get a marker in place of bytes, so an empty folder that appears or disappears
    // changes the snapshot too.
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("<folder>");
  }
  return files;
}

// As in the manifest tests, each test works on its own copy, and tools is declared after the
// project it takes its path from.
class ProjectFilesTest : public ::testing::Test {
 protected:
  SampleProject project;
  EditorUtils tools{project.Data()};
  fs::path Data() const { return project.Data(); }
};

TEST_F(ProjectFilesTest, RemoveFileOrDirectoryRelativePath) {
  struct Case {
    const char* path;
    bool removed;
    const char* gone;  // what no longer exists afterwards
  };
  // The rows depend on their order: the third removes Art/Rooms and the fourth expects to find it
  // gone.
  const Case cases[] = {
      {"/Art/missing.png", false, nullptr},
      {"/Art/logo.png", true, "Art/logo.png"},
      {"Art/Rooms", true, "Art/Rooms"},  // a folder with everything in it; the leading "/" is optional
      {"/Art/Rooms", false, nullptr},    // gone already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto before = Snapshot(Data());
    std::error_code error;
    EXPECT_EQ(tools.RemoveFileOrDirectoryRelativePath(c.path, &error), c.removed);
    if (c.removed) {
      EXPECT_FALSE(fs::exists(Data() / c.gone));
      // The parent folder stays, even when the removed path was a direct child of it.
      EXPECT_TRUE(fs::is_directory(Data() / "Art"));
    } else {
      // A path that doesn't exist is not an exception: the call returns false, fills in the error
      // code and changes nothing.
      EXPECT_TRUE(error);
      EXPECT_EQ(Snapshot(Data()), before);
    }
  }
}

TEST_F(ProjectFilesTest, RemoveRefusesTheDataFolderAndAnythingOutsideIt) {
  // Lies beside Assets, inside the project folder, which is why the snapshots here cover Root()
  // and not just Data().
  const fs::path outside = project.Root() / "keep.txt";
  WriteBytes(outside, "outside");
  const auto before = Snapshot(project.Root());
  // The first rows all come down to Assets itself: "Art/.." goes down one level and up again. The
  // later ones climb above it, and the last is refused even though it ends at Assets/Art.
  for (const char* path : {"", "/", "//", ".", "./", "Art/..", "/Art/../", "..", "../keep.txt", "/../keep.txt",
                           "Art/../../keep.txt", "../project/Assets/Art"}) {
    EXPECT_THROW((void)tools.RemoveFileOrDirectoryRelativePath(path), EditorInputError) << "\"" << path << "\"";
  }
  EXPECT_EQ(Snapshot(project.Root()), before);
}

TEST_F(ProjectFilesTest, RemoveDoesNotFollowALinkOutOfTheDataFolder) {
  TempDir elsewhere("snug-editor-outside");
  WriteBytes(elsewhere / "secret.txt", "keep me");
  fs::create_directory_symlink(elsewhere.path(), Data() / "Linked");

  // By its text this path is inside the data folder; only following the link shows that the file
  // is elsewhere. It must be refused, not deleted.
  EXPECT_THROW((void)tools.RemoveFileOrDirectoryRelativePath("/Linked/secret.txt"), EditorInputError);
  EXPECT_TRUE(fs::exists(elsewhere / "secret.txt"));
  // The link itself is inside: removing it removes only the link, also when
  // named with a trailing "/" (which would otherwise follow it).
  EXPECT_TRUE(tools.RemoveFileOrDirectoryRelativePath("/Linked/"));
  // symlink_status looks at the link itself, where a plain exists would follow it to its target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Data() / "Linked")));
  EXPECT_EQ(ReadBytes(elsewhere / "secret.txt"), "keep me");
}

TEST_F(ProjectFilesTest, CopyFolderTable) {
  // Art holds logo.png, Rooms/rooms.txt and Rooms/Kitchen/kitchen.png.
  struct Case {
    const char* what;
    const char* dest;
    bool overwrite;
    bool refused;
    int filesAdded;
    int foldersAdded;
  };
  // The three folders are Art itself, Rooms and Kitchen. Copying again with overwrite counts the
  // three files but no folder, since those exist already. The parents New and Deep in the last row
  // aren't counted either.
  const Case cases[] = {
      {"fresh copy", "Copy", false, false, 3, 3},
      {"again without overwrite", "Copy", false, true, 0, 0},
      {"again with overwrite", "Copy", true, false, 3, 0},
      {"missing parents", "New/Deep/Copy", false, false, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A changed source shows whether an existing copy was replaced.
    WriteBytes(Data() / "Art/logo.png", std::string("logo for ") + c.what);
    const auto before = Snapshot(Data());
    // The counters keep adding up over the life of the tools object, so each row compares the
    // difference with the values before its call.
    const int files = tools.CopiedFiles;
    const int folders = tools.CopiedFolders;
    if (c.refused) {
      EXPECT_THROW(tools.CopyFolder(Data() / "Art", Data() / c.dest, false, c.overwrite), EditorStepError);
      EXPECT_EQ(Snapshot(Data()), before);
    } else {
      tools.CopyFolder(Data() / "Art", Data() / c.dest, false, c.overwrite);
      // The source logo was changed for this row, so equal snapshots mean an existing copy was
      // really replaced and not skipped.
      EXPECT_EQ(Snapshot(Data() / c.dest), Snapshot(Data() / "Art"));
    }
    EXPECT_EQ(tools.CopiedFiles - files, c.filesAdded);
    EXPECT_EQ(tools.CopiedFolders - folders, c.foldersAdded);
  }
}

TEST_F(ProjectFilesTest, CopyFolderRefusesWhatCannotFinish) {
  const auto before = Snapshot(Data());
  // Into its own subfolder (or onto itself) the copy would never end.
  EXPECT_THROW(tools.CopyFolder(Data() / "Art", Data() / "Art/Rooms/Inner", false, true), EditorInputError);
  EXPECT_THROW(tools.CopyFolder(Data() / "Art", Data() / "Art", false, true), EditorInputError);
  // "Art/./x/.." is Art once the dots are resolved, so the paths have to be compared in normalized
  // form, with the trailing "/" ignored.
  EXPECT_THROW(tools.CopyFolder(Data() / "Art/", Data() / "Art/./x/..", false, true), EditorInputError);
  // A missing source creates nothing.
  EXPECT_THROW(tools.CopyFolder(Data() / "Nothing", Data() / "Copy", false, false), EditorStepError);
  // A file where a folder of the copy should go stops it before it starts.
  WriteBytes(Data() / "Copy/Rooms", "a file named like a folder");
  const auto withFile = Snapshot(Data());
  // Art has a folder Rooms where the copy has a file. The equal snapshot below shows the conflict
  // was found before the first file, such as logo.png, was copied.
  EXPECT_THROW(tools.CopyFolder(Data() / "Art", Data() / "Copy", false, true), EditorStepError);
  EXPECT_EQ(Snapshot(Data()), withFile);
  fs::remove_all(Data() / "Copy");
  // With the blocking file gone the folder equals its first snapshot, so none of the earlier
  // refusals left anything behind.
  EXPECT_EQ(Snapshot(Data()), before);
  EXPECT_EQ(tools.CopiedFiles, 0);
  EXPECT_EQ(tools.CopiedFolders, 0);
}

TEST_F(ProjectFilesTest, CopyFileTable) {
  struct Case {
    const char* what;
    const char* source;
    const char* dest;
    bool overwrite;
    enum { Copied, NoSource, Refused } outcome;
  };
  // The order matters: the first row expects no Out folder, the second creates Out/Deep/logo.png,
  // and the next two try to replace that file.
  const Case cases[] = {
      {"missing source", "Art/none.png", "Out/Deep/none.png", false, Case::NoSource},
      {"missing parents", "Art/logo.png", "Out/Deep/logo.png", false, Case::Copied},
      {"existing, overwrite off", "Art/Rooms/rooms.txt", "Out/Deep/logo.png", false, Case::Refused},
      {"existing, overwrite on", "Art/Rooms/rooms.txt", "Out/Deep/logo.png", true, Case::Copied},
      {"onto a folder", "Art/logo.png", "Art/Rooms", true, Case::Refused},
      {"a folder as source", "Art/Rooms", "Out/Rooms", true, Case::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(Data());
    switch (c.outcome) {
      case Case::Copied:
        EXPECT_TRUE(tools.CopyFile(Data() / c.source, Data() / c.dest, c.overwrite));
        EXPECT_EQ(ReadBytes(Data() / c.dest), ReadBytes(Data() / c.source));
        break;
      case Case::NoSource:
        // A missing source returns false, unlike the refusals below, which throw.
        EXPECT_FALSE(tools.CopyFile(Data() / c.source, Data() / c.dest, c.overwrite));
        EXPECT_FALSE(fs::exists(Data() / "Out")) << "the destination's folder is not created";
        break;
      case Case::Refused:
        EXPECT_THROW((void)tools.CopyFile(Data() / c.source, Data() / c.dest, c.overwrite), EditorStepError);
        EXPECT_EQ(Snapshot(Data()), before);
        break;
    }
  }
  EXPECT_EQ(tools.CopiedFiles, 0) << "only CopyFolder counts";
  EXPECT_EQ(tools.CopiedFolders, 0);
}

TEST(ProjectPathsTest, TheProjectFolderDropsOnlyTheLastAssets) {
  // Only a last component named exactly "Assets" is dropped: an earlier one stays, "AssetsGame" is
  // left alone and a trailing "/" makes no difference.
  EXPECT_EQ(ProjectFolderOf("/work/Assets/game/Assets"), fs::path("/work/Assets/game"));
  EXPECT_EQ(ProjectFolderOf("/work/MyAssets/Assets/"), fs::path("/work/MyAssets"));
  EXPECT_EQ(ProjectFolderOf("/work/AssetsGame"), fs::path("/work/AssetsGame"));
  // A leading "/" means the data folder here, not the root of the file system, as joining an
  // absolute path with std::filesystem would have it.
  EXPECT_EQ(ResolveInDataFolder("/p/Assets", "/Plugins/x.xml"), fs::path("/p/Assets/Plugins/x.xml"));
  EXPECT_EQ(ResolveInDataFolder("/p/Assets", "Plugins//./x.xml"), fs::path("/p/Assets/Plugins/x.xml"));
}

}  // namespace
