// The runner runs the cross-promotion chain beside the game from the shipped
// settings, offline from the content folder's copy of the server, and prints
// one line when it ends; a broken copy fails the chain and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "PlaySession.h"
#include "TempDir.h"

namespace {

PlayOptions Options(const TempDir& data, const std::filesystem::path& content) {
  PlayOptions options;
  options.levels = 3;
  options.seed = 4;
  options.dataDir = data.path();
  options.contentDir = content;
  return options;
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The run's lines without its cross-promotion lines and wall-time figures,
// and without the ad units: a completed chain hands the remote ad-unit ids to
// the ads adapter before it starts, a failed one leaves it the defaults.
std::string GameLines(const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.find("cross-promotion") != std::string::npos || line.find("wall") != std::string::npos) continue;
    if (const auto unit = line.find(" (unit "); unit != std::string::npos) line.erase(unit);
    out += line + "\n";
  }
  return out;
}

TEST(CrossPromoRun, TheChainRunsOfflineAndPrintsItsCompletionOnce) {
  TempDir data;
  std::ostringstream out;
  RunPlaySession(Options(data, SNUG_CONTENT_DIR), out);
  EXPECT_EQ(CountOf(out.str(), "cross-promotion ready: 4 apps, 4 creatives of each kind (targeted 3, more games 3)\n"), 1)
      << out.str();
  EXPECT_EQ(CountOf(out.str(), "cross-promotion ready") + CountOf(out.str(), "cross-promotion failed"), 1);
  EXPECT_TRUE(std::filesystem::exists(data / "Trova_SettingsFile.trova"));
}

TEST(CrossPromoRun, AFailedChainIsReportedAndTheGamePlaysTheSame) {
  TempDir content;
  std::filesystem::copy(SNUG_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "crosspromo/AppsData/AppsList.txt");
  TempDir broken, intact;
  std::ostringstream failed, whole;
  RunPlaySession(Options(broken, content.path()), failed);
  RunPlaySession(Options(intact, SNUG_CONTENT_DIR), whole);
  EXPECT_EQ(CountOf(failed.str(), "cross-promotion failed: Could not download file: AppsList"), 1) << failed.str();
  EXPECT_FALSE(std::filesystem::exists(broken / "Trova_SettingsFile.trova"));
  EXPECT_EQ(GameLines(failed.str()), GameLines(whole.str()));
}

}  // namespace
