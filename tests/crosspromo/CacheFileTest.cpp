// The cache file: every field survives a round trip, and a save cut short or a
// damaged file leaves the old cache or none, never a crash or half a graph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "src/crosspromo/TrovaCacheCodec.h"
#include "src/crosspromo/TrovaCacheFile.h"
#include "src/crosspromo/TrovaRecords.h"

namespace {

using Trova::Trova_Ads;
using Trova::Trova_Data;

// A graph with every field set to a value of its own.
Trova_Data FullGraph(const std::string& tag = "") {
  Trova_Data data;
  int n = 0;
  Trova::RemoteSettings_Trova::ForEachField([&](const char* key, std::string Trova::RemoteSettings_Trova::*field) {
    data.remoteSettings_Trova.*field = std::string(key) + "-" + std::to_string(++n) + tag;
  });
  data.appsList.gameList = {
      {"Shelf Sort" + tag, "Shelf_Sort", "com.marvane.shelfsort", "1000000002", 2},
      {"", "Tidy_Tiles", "com.marvane.tidytiles", "1000000003", 0},
      {"Négative ✓", "Odd", "", "", -3},
  };
  data.creativeGroup = {{"Shelf_Sort", "Tidy_Tiles"}, {"Tidy_Tiles"}};
  data.moreGamesGroup = {{"Odd"}, {"Shelf_Sort", "Odd", ""}};
  return data;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CacheFileTest : public ::testing::Test {
 protected:
  std::filesystem::path cache() const { return m_Dir / Trova_Ads::k_FileName; }
  std::filesystem::path setAside() const { return m_Dir / (std::string(Trova_Ads::k_FileName) + Trova_Ads::k_SetAsideSuffix); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir m_Dir{"snug-trova-cache"};
};

TEST_F(CacheFileTest, EveryFieldSurvivesARoundTripAndASecondSaveReplacesTheFirst) {
  EXPECT_EQ(Trova_Ads::GetData(m_Dir.path()), nullptr);  // no file yet

  Trova_Ads::SaveTrova_DataFile(FullGraph(), m_Dir.path());
  auto read = Trova_Ads::GetData(m_Dir.path());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, FullGraph());

  Trova_Ads::SaveTrova_DataFile(FullGraph("-newer"), m_Dir.path());
  read = Trova_Ads::GetData(m_Dir.path());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, FullGraph("-newer"));
  EXPECT_EQ(Files(), std::vector<std::string>{Trova_Ads::k_FileName});

  Trova_Ads::SaveTrova_DataFile(Trova_Data{}, m_Dir.path());
  read = Trova_Ads::GetData(m_Dir.path());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, Trova_Data{});
}

TEST_F(CacheFileTest, ASaveStoppedBeforeItsRenameLeavesTheOldCache) {
  Trova_Ads::SaveTrova_DataFile(FullGraph("-old"), m_Dir.path());
  // As a crash between writing the new file and renaming it: the new file is
  // complete and flushed, but the cache is still the old one.
  EXPECT_THROW(Trova_Ads::SaveTrova_DataFile(FullGraph("-new"), m_Dir.path(),
                                             [] { throw std::runtime_error("killed before the rename"); }),
               std::runtime_error);
  auto read = Trova_Ads::GetData(m_Dir.path());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, FullGraph("-old"));
  // What the cut save left behind goes with the next save.
  Trova_Ads::SaveTrova_DataFile(FullGraph("-new"), m_Dir.path());
  EXPECT_EQ(Files(), std::vector<std::string>{Trova_Ads::k_FileName});
  EXPECT_EQ(*Trova_Ads::GetData(m_Dir.path()), FullGraph("-new"));
}

TEST_F(CacheFileTest, AFailedWriteReachesTheCallerAndLeavesTheOldCache) {
  Trova_Ads::SaveTrova_DataFile(FullGraph("-old"), m_Dir.path());
  EXPECT_THROW(Trova_Ads::SaveTrova_DataFile(FullGraph(), m_Dir.path() / "missing-folder"), std::runtime_error);
  EXPECT_EQ(*Trova_Ads::GetData(m_Dir.path()), FullGraph("-old"));
}

TEST_F(CacheFileTest, ATruncatedOrFlippedFileReadsAsAbsentAndIsSetAside) {
  const std::vector<std::uint8_t> good = Trova::EncodeCache(FullGraph());
  std::vector<std::vector<std::uint8_t>> damaged;
  for (std::size_t length = 0; length < good.size(); ++length) damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::vector<std::uint8_t> flipped = good;
    flipped[at] ^= 0x01;
    damaged.push_back(std::move(flipped));
  }
  damaged.push_back([&] {
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    return longer;
  }());

  std::size_t index = 0;
  for (const std::vector<std::uint8_t>& bytes : damaged) {
    SCOPED_TRACE("damaged file " + std::to_string(index++) + " of " + std::to_string(bytes.size()) + " bytes");
    WriteBytes(cache(), bytes);
    EXPECT_EQ(Trova_Ads::GetData(m_Dir.path()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(cache()));
    EXPECT_EQ(ReadBytes(setAside()), bytes);  // kept for a look, never read again
  }
  // The next save writes a fresh cache beside the set-aside file.
  Trova_Ads::SaveTrova_DataFile(FullGraph(), m_Dir.path());
  EXPECT_EQ(*Trova_Ads::GetData(m_Dir.path()), FullGraph());
}

TEST_F(CacheFileTest, LengthsBeyondTheBoundsAreRefusedOnBothSides) {
  Trova_Data longText;
  longText.remoteSettings_Trova.creativeGroup.assign(Trova::k_MaxString + 1, 'x');
  EXPECT_THROW(Trova::EncodeCache(longText), Trova::RecordError);
  Trova_Data manyApps;
  manyApps.appsList.gameList.resize(Trova::k_MaxCount + 1);
  EXPECT_THROW(Trova::EncodeCache(manyApps), Trova::RecordError);

  // A file over the size bound is refused before it is read.
  std::vector<std::uint8_t> huge(Trova::k_MaxCacheBytes + 1, 0);
  std::string why;
  EXPECT_FALSE(Trova::DecodeCache(huge.data(), huge.size(), &why));
  EXPECT_EQ(why, "the file is larger than the cache allows");
}

}  // namespace
