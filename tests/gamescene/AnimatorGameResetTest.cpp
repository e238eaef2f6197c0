// The game loop's own reset on the shipped game scene, with animators added:
// it kills every tween but the excluded identifiers, then raises OnGameReset;
// which animators are spared, which are restored, and which start over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "src/shell/AnimatorsMovers.h"
#include "src/shell/AnimatorsTextureScrollers.h"
#include "src/shell/AnimatorsTweens.h"
#include "src/shell/GameManager.h"
#include "tests/shell/AnimatorTestKit.h"

namespace {

using namespace BrevikSDKSlim;
using namespace AnimatorTest;
using Engine::Json;

class AnimatorGameResetTest : public AnimatorFixture {};

TEST_F(AnimatorGameResetTest, OnlyTheKitsExclusionsSpareAnAnimatorFromTheReset) {
  LoadGameScene();
  Step();
  struct Case {
    const char* name;
    const char* fields;
    bool restored;     // back on its captured start
    bool tweenAlive;   // its tween runs on after the reset
  };
  const Case cases[] = {
      {"construction defaults", "", true, false},
      {"the default identifier -80", R"("UseTweenID": true)", true, false},
      {"-90 (NoKillOnReset)", R"("Id": -90)", false, true},
      {"-100 (RateUsRays)", R"("UseTweenID": true, "TweenID": -100)", false, true},
      // The game's own identifier spares the tween from the loop's kill, but
      // the animator still resets, which completes and kills it.
      {"the game's identifier 1", R"("UseTweenID": true, "TweenID": 1)", true, false},
  };
  std::vector<std::string> names;
  std::string objects = "[";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    names.push_back("Anim" + std::to_string(i));
    objects += (i == 0 ? "" : ", ") +
               MoverObject(names[i], std::string(R"("LoopCount": -1, "LoopType": 1)") +
                                         (std::string(cases[i].fields).empty() ? "" : ", ") + cases[i].fields);
  }
  runtime().InstantiateSceneData(runtime().activeScene(), Json{{"objects", Json::parse(objects + "]")}},
                                 "animators in the game scene");
  // Started by hand: one that plays when enabled would start over after the
  // reset (tested below).
  for (const std::string& n : names) Get<Mover>(n).StartAnimation();
  StepFor(0.5);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    ASSERT_GT(LocalPosition(names[i]).y, 2.0f) << cases[i].name << ": moving before the reset";

  GameManager::Instance().ResetGame();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Mover& mover = Get<Mover>(names[i]);
    EXPECT_EQ(mover.Tween.IsActive(), c.tweenAlive) << c.name;
    if (c.restored) {
      ExpectNear(LocalPosition(names[i]), {2, 0, 0}, std::string(c.name) + ": restored");
    } else {
      EXPECT_GT(LocalPosition(names[i]).y, 2.0f) << c.name << ": kept where it was";
    }
  }
  const std::vector<float> before = [&] {
    std::vector<float> ys;
    for (const std::string& n : names) ys.push_back(LocalPosition(n).y);
    return ys;
  }();
  StepFor(0.1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LocalPosition(names[i]).y != before[i], cases[i].tweenAlive) << cases[i].name << ": moves on";
}

// Each kind with a looping (yoyo, forever) tween one second long, in the game
// scene: after a game reset, one that plays when enabled starts over from its
// start state; one started by hand stays stopped on it; a disabled one stays
// as it was; one with a spared identifier runs on untouched.
TEST_F(AnimatorGameResetTest, APlayWhenEnabledAnimatorPlaysAgainFromItsStartAfterAReset) {
  LoadGameScene();
  Step();
  struct Kind {
    const char* name;
    // The object, with "#" for its name and "@" for the animator's extra fields.
    const char* object;
    // Where the animator sits below the object ("" for the object itself).
    const char* animatorPath;
    // The animated value, read from the object.
    std::function<float(const std::string&)> value;
    float start;
    float quarter;  // a quarter of the way to the target
  };
  const Kind kinds[] = {
      {"Mover",
       R"({"name": "#", "transform": {"position": [2, 0, 0]}, "components": [
           {"type": "BrevikSDKSlim.Mover", "IsLocal": true, "FinalPosition": [2, 10, 0]@}]})",
       "", [this](const std::string& n) { return LocalPosition(n).y; }, 0, 2.5f},
      {"AnchorMover",
       R"({"name": "#", "components": [{"type": "Canvas"}], "children": [
           {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]},
             {"type": "BrevikSDKSlim.AnchorMover", "FinalPosition": [10, 120, 0]@}]}]})",
       "/Panel",
       [this](const std::string& n) {
         return Get<Engine::RectTransform>(n + "/Panel").anchoredPosition().y;
       },
       20, 45},
      {"Rotator",
       R"({"name": "#", "components": [{"type": "BrevikSDKSlim.Rotator", "FinalLocalRotation": [0, 0, 90]@}]})", "",
       [this](const std::string& n) { return XAxis(*Find(n)->transform()).y; }, 0,
       std::sin(22.5f * 3.14159265f / 180)},
      {"Scaler", R"({"name": "#", "components": [{"type": "BrevikSDKSlim.Scaler", "FinalScale": [3, 3, 3]@}]})", "",
       [this](const std::string& n) { return Find(n)->transform()->localScale().x; }, 1,
       1.5f},
      {"TextBlinker",
       R"({"name": "#", "components": [{"type": "BrevikSDKSlim.TextBlinker", "Initial": [1, 0, 0, 1],
           "Final": [0, 0, 1, 1], "Text": "#/Label"@}],
         "children": [{"name": "Label", "components": [{"type": "Text"}]}]})",
       "", [this](const std::string& n) { return Get<Engine::Text>(n + "/Label").color().r; },
       1, 0.75f},
  };
  struct Variant {
    const char* name;
    const char* fields;
  };
  const Variant variants[] = {
      {"plays when enabled", R"("PlayWhenEnabled": true)"},
      {"started by hand", ""},
      {"disabled", R"("PlayWhenEnabled": true)"},
      {"spared (-90)", R"("PlayWhenEnabled": true, "Id": -90)"},
  };
  enum { k_Plays, k_ByHand, k_Disabled, k_Spared };

  auto fill = [](std::string text, char mark, const std::string& with) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
      text.replace(at, 1, with);
    return text;
  };
  std::string objects = "[";
  for (std::size_t k = 0; k < std::size(kinds); ++k)
    for (std::size_t v = 0; v < std::size(variants); ++v) {
      std::string fields = R"(, "LoopCount": -1, "LoopType": 1)";
      if (*variants[v].fields != '\0') fields += std::string(", ") + variants[v].fields;
      const std::string name = "Anim" + std::to_string(k) + "_" + std::to_string(v);
      objects += (objects.size() > 1 ? ", " : "") + fill(fill(kinds[k].object, '#', name), '@', fields);
    }
  runtime().InstantiateSceneData(runtime().activeScene(), Json{{"objects", Json::parse(objects + "]")}},
                                 "animators in the game scene");
  auto name = [](std::size_t k, std::size_t v) { return "Anim" + std::to_string(k) + "_" + std::to_string(v); };
  auto animator = [&](std::size_t k, std::size_t v) -> AnimatorBase& {
    return Get<AnimatorBase>(name(k, v) + kinds[k].animatorPath);
  };
  for (std::size_t k = 0; k < std::size(kinds); ++k) animator(k, k_ByHand).StartAnimation();
  StepFor(0.5);
  std::vector<std::vector<float>> before(std::size(kinds));
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    animator(k, k_Disabled).setEnabled(false);
    for (std::size_t v = 0; v < std::size(variants); ++v) before[k].push_back(kinds[k].value(name(k, v)));
    for (std::size_t v : {k_Plays, k_ByHand, k_Spared})
      ASSERT_GT(std::abs(before[k][v] - kinds[k].start), 0.1f) << kinds[k].name << ", " << variants[v].name;
  }

  GameManager::Instance().ResetGame();

  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    const Kind& kind = kinds[k];
    auto value = [&](std::size_t v) { return kind.value(name(k, v)); };
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(animator(k, k_Plays).isPlaying());
    EXPECT_TRUE(animator(k, k_Plays).Tween.IsActive());
    EXPECT_NEAR(value(k_Plays), kind.start, 1e-4f) << "plays: from its start";
    EXPECT_FALSE(animator(k, k_ByHand).isPlaying());
    EXPECT_FALSE(animator(k, k_ByHand).Tween.IsActive());
    EXPECT_NEAR(value(k_ByHand), kind.start, 1e-4f) << "by hand: restored";
    EXPECT_FALSE(animator(k, k_Disabled).isPlaying());
    EXPECT_FALSE(animator(k, k_Disabled).Tween.IsActive());
    EXPECT_EQ(value(k_Disabled), before[k][k_Disabled]) << "disabled: untouched";
    EXPECT_TRUE(animator(k, k_Spared).Tween.IsActive());
    EXPECT_EQ(value(k_Spared), before[k][k_Spared]) << "spared: neither restored nor restarted";
  }
  StepFor(0.25);
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    const Kind& kind = kinds[k];
    auto value = [&](std::size_t v) { return kind.value(name(k, v)); };
    SCOPED_TRACE(kind.name);
    EXPECT_NEAR(value(k_Plays), kind.quarter, 1e-3f) << "plays: a quarter of the way";
    EXPECT_NEAR(value(k_ByHand), kind.start, 1e-4f) << "by hand: stays stopped";
    EXPECT_EQ(value(k_Disabled), before[k][k_Disabled]) << "disabled: does not start";
    EXPECT_NE(value(k_Spared), before[k][k_Spared]) << "spared: runs on";
  }
}

}  // namespace
