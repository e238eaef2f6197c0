// The cache-file fuzz target's seed inputs run here as ordinary tests: each
// goes to the decoder and to what the fuzz target runs, and those named
// valid_* must decode while every other one is refused. Every truncation of
// each seed is refused too, without a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/crosspromo/TrovaCacheCodec.h"
#include "src/crosspromo/TrovaCacheFuzz.h"

namespace {

const std::filesystem::path k_Seeds = std::filesystem::path(SNUG_TESTS_DIR) / ".." / "fuzz" / "seeds" / "crosspromo_cache";

TEST(CacheFuzzSeedTest, EverySeedDecodesOrIsRefusedAsItsNameSays) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(k_Seeds)) seeds.push_back(entry.path());
  std::sort(seeds.begin(), seeds.end());
  ASSERT_GE(seeds.size(), 5u) << k_Seeds;
  int valid = 0;
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    std::ifstream in(seed, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool shouldDecode = seed.filename().string().rfind("valid_", 0) == 0;
    std::string why;
    EXPECT_EQ(Trova::DecodeCache(bytes.data(), bytes.size(), &why).has_value(), shouldDecode) << why;
    EXPECT_EQ(Trova::CheckCacheInput(bytes.data(), bytes.size()), shouldDecode);
    valid += shouldDecode ? 1 : 0;
    for (std::size_t length = 0; length < bytes.size(); ++length)
      EXPECT_FALSE(Trova::CheckCacheInput(bytes.data(), length)) << "cut at " << length;
  }
  EXPECT_GE(valid, 2);
}

}  // namespace
