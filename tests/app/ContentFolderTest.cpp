// Where the runner reads its content without --content: the copy installed
// beside the executable when there is one, else the build tree's.
#include "ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each case lays out a temporary prefix with a bin folder and asks DefaultContentFolder where
// content lives for a runner at bin/snug. The installed folder must win only if it exists and is a
// directory; otherwise the fallback path comes back, though nothing exists there.
TEST(ContentFolder, TheInstalledCopyWinsOnlyWhenItIsAFolder) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& prefix)> lay;
    bool installed;
  };
  const Case cases[] = {
      {"installed beside the runner", [](const fs::path& p) { fs::create_directories(p / "share/snug/content"); },
       true},
      {"nothing installed (a build tree)", [](const fs::path&) {}, false},
      {"a file where the folder would be",
       [](const fs::path& p) {
         fs::create_directories(p / "share/snug");
         std::ofstream(p / "share/snug/content") << "not a folder";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir prefix;
    fs::create_directories(prefix / "bin");
    c.lay(prefix.path());
    const fs::path found = DefaultContentFolder(prefix / "bin/snug", "../share/snug/content", "/build/content");
    // Paths compare piece by piece, not by what they point to, so the result must come back
    // without the "bin/.." that joining the relative path to the runner's folder would leave.
    EXPECT_EQ(found, c.installed ? prefix / "share/snug/content" : fs::path("/build/content"));
  }
  EXPECT_EQ(DefaultContentFolder({}, "../share/snug/content", "/build/content"), "/build/content")
      << "no executable path: the build tree's";
}

}  // namespace
