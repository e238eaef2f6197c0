// What the tweening library calls when a sequence ends by itself and when it
// is killed: the splash screen hangs its end step on this.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

TEST(TweenCompletionCallbacks, ACompletedSequenceFiresOnCompleteThenOnKillOnceAndAKilledOneOnlyOnKill) {
  Engine::Runtime runtime{Engine::RuntimeSettings{}};
  std::vector<std::string> calls;
  Engine::Tweens::CreateSequence()
      .AppendInterval(0.5f)
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));

  calls.clear();
  Engine::Tweens::CreateSequence()
      .AppendInterval(0.5f)
      .SetId(7)
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  runtime.Step(1.0 / 60.0);
  Engine::TweenStore::Current().KillAll(false, {});
  for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60.0);
  EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

}  // namespace
