// The entry point of the game's suites: every runtime fixture registers the
// game's types along with the kit's, so the shipped game scene and the rooms
// can be built.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "src/GameTypes.h"

int main(int argc, char** argv) {
  RuntimeFixture::SetTypeRegistration(&RegisterGameTypes);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
