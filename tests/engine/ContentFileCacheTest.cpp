// Content files read as JSON through the runtime's cache: each is read and
// parsed once while it is unchanged, and any change on disk (new bytes of the
// same size within the same second, times set back, a file put in its place,
// a file removed or broken) is seen at the next read, with the errors a
// plain read gives.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/core/ContentFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

// Sets the file's modification time an hour back, as an installed file has.
// Its status change time stays now (nothing can set it back), so only a cache
// that takes times as settled at once serves it without a read.
void Age(const fs::path& file) {
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  const timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - 3600, info.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A cache for which every time already past is settled: a file not changed
// since its read is served from memory.
Engine::ContentFileCache SettledAtOnce() { return Engine::ContentFileCache(std::chrono::nanoseconds(0)); }

std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const Engine::DataError& e) {
    return e.what();
  }
  return {};
}

TEST(ContentFileCache, AnUnchangedFileIsReadOnceAndAYoungOneParsedOnce) {
  TempDir dir;
  const fs::path file = dir / "Asset.json";
  Write(file, R"({"a": [1]})");
  Age(file);

  Engine::ContentFileCache settled = SettledAtOnce();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*settled.Read(file), Json::parse(R"({"a": [1]})"));
  EXPECT_EQ(*settled.Read(dir.path() / "." / "Asset.json"), Json::parse(R"({"a": [1]})")) << "another spelling of the path";
  EXPECT_EQ(settled.fileReads(), 1u);

  // Times as recent as this file's can hide a change: it is read at each use,
  // and parsed once while its bytes stay the same.
  Engine::ContentFileCache young;
  const auto first = young.Read(file);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(young.Read(file), first);
  EXPECT_EQ(young.fileReads(), 3u);
}

TEST(ContentFileCache, EveryChangeOnDiskIsSeenAtTheNextRead) {
  struct Case {
    const char* name;
    bool settled;                                    // read through a cache that takes its times as settled
    std::function<void(const fs::path&)> change;     // what happens to the file after the first read
    std::string expected;                            // its value at the next read
  };
  const Case cases[] = {
      {"same size, new bytes, with recent times", false, [](const fs::path& f) { Write(f, R"({"v": 2})"); }, R"({"v": 2})"},
      {"same size, new bytes, on a settled file", true, [](const fs::path& f) { Write(f, R"({"v": 2})"); }, R"({"v": 2})"},
      // Only the status change time tells this one by its stamp, and within
      // the clock's resolution it need not move: recent times are judged by
      // the bytes.
      {"new bytes with the old times put back", false,
       [](const fs::path& f) {
         struct stat before {};
         ::stat(f.c_str(), &before);
         Write(f, R"({"v": 3})");
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, f.c_str(), times, 0);
       },
       R"({"v": 3})"},
      {"another file renamed over it", true,
       [](const fs::path& f) {
         const fs::path other = f.parent_path() / "other.json";
         Write(other, R"({"v": 4})");
         Age(other);
         fs::rename(other, f);
       },
       R"({"v": 4})"},
      {"a longer text", true, [](const fs::path& f) { Write(f, R"({"v": [1, 2, 3]})"); }, R"({"v": [1, 2, 3]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "Asset.json";
    Write(file, R"({"v": 1})");
    Age(file);
    Engine::ContentFileCache cache = c.settled ? SettledAtOnce() : Engine::ContentFileCache();
    EXPECT_EQ(*cache.Read(file), Json::parse(R"({"v": 1})"));
    c.change(file);
    EXPECT_EQ(*cache.Read(file), Json::parse(c.expected));
  }
}

// A file removed or broken after it was read fails as a plain read fails,
// and once mended it reads again.
TEST(ContentFileCache, AFileRemovedOrBrokenFailsAsAPlainReadDoes) {
  TempDir dir;
  const fs::path file = dir / "Asset.json";
  Write(file, R"({"v": 1})");
  Age(file);
  Engine::ContentFileCache cache = SettledAtOnce();
  ASSERT_EQ(*cache.Read(file), Json::parse(R"({"v": 1})"));

  const std::function<void(const fs::path&)> breaks[] = {
      [](const fs::path& f) { fs::remove(f); },
      [](const fs::path& f) { Write(f, R"({"v": )"); },
      [](const fs::path& f) {
        fs::remove(f);
        fs::create_directory(f);
      },
  };
  for (const auto& breakIt : breaks) {
    breakIt(file);
    const std::string plain = ErrorOf([&] { Engine::ReadJsonFile(file); });
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(ErrorOf([&] { cache.Read(file); }), plain);
    EXPECT_EQ(ErrorOf([&] { cache.Read(file); }), plain) << "a failure is not kept as a value";
    fs::remove_all(file);
    Write(file, R"({"v": 5})");
    EXPECT_EQ(*cache.Read(file), Json::parse(R"({"v": 5})"));
  }
}

}  // namespace
