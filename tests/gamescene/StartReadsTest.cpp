// The runner's start asks for the settings assets by type (each type's first
// use lists the assets folder and reads what it finds there), then checks
// every asset, the key index and the build list, then the scene loader reads
// the build list: on content whose files have settled, as an installed or
// checked-out copy has, each of those files is read from disk once.
#include <gtest/gtest.h>

#include <filesystem>

#include "RuntimeFixture.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Runtime.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"

namespace {

namespace fs = std::filesystem;

using StartReads = RuntimeFixture;

TEST_F(StartReads, EverySettingsAssetTheKeyIndexAndTheBuildListAreReadOnce) {
  std::size_t files = 1;  // scenes/build.json
  for (const auto& entry : fs::recursive_directory_iterator(runtime().contentDir() / "assets"))
    if (entry.is_regular_file() && entry.path().extension() == ".json") ++files;

  BrevikSDKSlim::GameSettings::Require();
  BrevikSDKSlim::GameConfig::Require();
  Engine::CheckContent(runtime());
  EXPECT_EQ(runtime().sceneCountInBuildSettings(), 2);
  EXPECT_EQ(runtime().contentFiles().fileReads(), files);
}

}  // namespace
