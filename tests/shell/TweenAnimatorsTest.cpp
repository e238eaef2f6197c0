// The tween animators and the free-running movers: what each kind restores and
// when (enable, start, game reset), partway starts, and how the tween library's
// completion rules show through the animators (a kill after a normal
// completion; stopping a tween that loops forever). Which identifiers spare an
// animator at the game loop's reset, and which start over after it, run on the
// shipped game scene (tests/gamescene/AnimatorGameResetTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorTestKit.h"
#include "RuntimeFixture.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/TweenIDs.h"
#include "src/shell/AnimatorsMovers.h"
#include "src/shell/AnimatorsTextureScrollers.h"
#include "src/shell/AnimatorsTweens.h"
#include "src/shell/GameManager.h"

namespace {

using namespace BrevikSDKSlim;
using Engine::Color;
using Engine::Json;
using Engine::Vector2;
using Engine::Vector3;
using Strings = std::vector<std::string>;
using namespace AnimatorTest;

// Compares each channel separately, alpha included, so a fade is checked along with the hue. The
// small tolerance absorbs the rounding of interpolated values.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// ---------------------------------------------------------------- the life cycle

TEST_F(AnimatorFixture, EnableRestoresTheStartStateAndDisableCompletesTheTween) {
  // The kit's object starts at (2, 0, 0) and reaches (2, 10, 0) in one second at an even pace,
  // which the numbers in this file rely on: 0.5 s gives y 5 and 0.25 s gives 2.5.
  Load("[" + MoverObject("M", R"("PlayWhenEnabled": true)") + "]");
  Mover& mover = Get<Mover>("M");
  EXPECT_TRUE(mover.isPlaying());
  StepFor(0.5);
  ExpectNear(LocalPosition("M"), {2, 5, 0}, "halfway");

  // Disabling stops the tween, asking it to complete: the object ends on the target.
  mover.setEnabled(false);
  EXPECT_FALSE(mover.isPlaying());
  EXPECT_FALSE(mover.Tween.IsActive());
  ExpectNear(LocalPosition("M"), {2, 10, 0}, "completed by the disable");

  // Enabling puts the captured start back and plays again from there.
  mover.setEnabled(true);
  ExpectNear(LocalPosition("M"), {2, 0, 0}, "restored by the enable");
  StepFor(0.25);
  ExpectNear(LocalPosition("M"), {2, 2.5f, 0}, "playing again");
}

TEST_F(AnimatorFixture, AnimatorsListenToTheGameResetOnlyWhileEnabled) {
  Load("[" + MoverObject("M", "") + "]");
  Mover& mover = Get<Mover>("M");
  // The event is shared, so other objects may be listening too. The test takes the count with this
  // mover enabled as its base and checks differences of one.
  const std::size_t listening = GameManagerBase::OnGameReset.Count();
  mover.setEnabled(false);
  EXPECT_EQ(GameManagerBase::OnGameReset.Count(), listening - 1);
  mover.setEnabled(true);
  EXPECT_EQ(GameManagerBase::OnGameReset.Count(), listening);
  runtime().Destroy(Find("M"));
  // A frame runs between Destroy and the count, so a removal that waits for the frame to end has
  // taken place by then.
  Step();
  EXPECT_EQ(GameManagerBase::OnGameReset.Count(), listening - 1);
}

// ---------------------------------------------------------------- starting

TEST_F(AnimatorFixture, MoverRestoresItsStartBeforeEachTweenSoRelativeMovesRepeat) {
  // The relative target adds 1 to y. Without the return to the start before each tween, the second
  // run would end at y 2 instead of 1.
  Load("[" + MoverObject("M", R"("IsRelative": true, "FinalPosition": [0, 1, 0])") + "]");
  Mover& mover = Get<Mover>("M");
  mover.StartAnimation();
  StepFor(1.1);
  ExpectNear(LocalPosition("M"), {2, 1, 0}, "first run");
  mover.StartAnimation();
  StepFor(1.1);
  ExpectNear(LocalPosition("M"), {2, 1, 0}, "second run ends in the same place");
  // Restarted halfway: the first tween completes, the start comes back, and
  // the new tween plays from it.
  mover.StartAnimation();
  StepFor(0.5);
  mover.StartAnimation();
  ExpectNear(LocalPosition("M"), {2, 0, 0}, "restarted");
  StepFor(1.1);
  ExpectNear(LocalPosition("M"), {2, 1, 0}, "restarted run");
}

TEST_F(AnimatorFixture, RotatorTurnsOnFromWhereverTheLastTweenLeftIt) {
  Load(R"([{"name": "R", "components": [{"type": "BrevikSDKSlim.Rotator", "IsRelative": true,
                                         "FinalLocalRotation": [0, 0, 90]}]}])");
  Rotator& rotator = Get<Rotator>("R");
  Engine::Transform& t = *Find("R")->transform();
  rotator.StartAnimation();
  StepFor(1.1);
  // Turns are checked by where the x axis points, which avoids comparing angles that can be
  // written in several ways, such as 0 and 360. Quarter turns about z take it through (0, 1, 0),
  // (-1, 0, 0), (0, -1, 0) and back to (1, 0, 0).
  ExpectNear(XAxis(t), {0, 1, 0}, "90 degrees");
  rotator.StartAnimation();
  StepFor(1.1);
  ExpectNear(XAxis(t), {-1, 0, 0}, "180 degrees");
  // Restarted halfway: the running tween completes first, so a full turn of
  // 90 degrees is added to 270.
  rotator.StartAnimation();
  StepFor(0.5);
  rotator.StartAnimation();
  ExpectNear(XAxis(t), {0, -1, 0}, "270 degrees on restart");
  StepFor(1.1);
  ExpectNear(XAxis(t), {1, 0, 0}, "360 degrees");
  // ResetValues brings back the rotation captured at creation.
  rotator.StartAnimation();
  // Half a second into a fifth quarter turn the object is away from its captured rotation. If
  // ResetValues only completed the tween, the x axis would end at (0, 1, 0); the check for (1, 0,
  // 0) needs the captured rotation to be put back after the tween is stopped.
  StepFor(0.5);
  rotator.ResetValues();
  ExpectNear(XAxis(t), {1, 0, 0}, "reset");
  EXPECT_FALSE(rotator.Tween.IsActive());
}

TEST_F(AnimatorFixture, StartTimeStrictlyInsideTheTweenStartsItPartway) {
  struct Case {
    float startTime;
    float yAtOnce;          // right after StartAnimation
    float yAfterATenth;     // 0.1 s later
  };
  // StartTime is a fraction of the tween. With 0.5 the object jumps to y 5 at once and is at 6 a
  // tenth of a second later. Both bounds are excluded, so 1 plays from the beginning instead of
  // starting at the end, and values outside the range, -0.5 and 1.5, do the same.
  const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {0.5f, 5, 6}, {0.25f, 2.5f, 3.5f}, {-0.5f, 0, 1}, {1.5f, 0, 1}};
  int n = 0;
  for (const Case& c : cases) {
    // Appended rather than prepended with `"M" + ...`: GCC 12 at -O3 reports a false -Wrestrict for a prepend here.
    const std::string name = std::string("M").append(std::to_string(n++));
    Load(std::string("[").append(MoverObject(name, R"("StartTime": )" + std::to_string(c.startTime))).append("]"));
    Mover& mover = Get<Mover>(name);
    mover.StartAnimation();
    ExpectNear(LocalPosition(name), {2, c.yAtOnce, 0}, "StartTime " + std::to_string(c.startTime) + " at once");
    Step(0.1);
    ExpectNear(LocalPosition(name), {2, c.yAfterATenth, 0}, "StartTime " + std::to_string(c.startTime) + " later");
  }
}

TEST_F(AnimatorFixture, RandomStartTimeDrawsAFractionAtCreation) {
  // The seed has to be set before Load, because the fraction is drawn while the object is created.
  // "Drawn" also has an authored StartTime of 7, which the draw must overwrite, while "Kept" shows
  // that 7 survives without the flag.
  Random::Seed(11);
  Load("[" + MoverObject("Drawn", R"("RandomStartTime": true, "StartTime": 7)") + ", " +
       MoverObject("Kept", R"("StartTime": 7)") + "]");
  const float drawn = Get<Mover>("Drawn").StartTime;
  EXPECT_GE(drawn, 0.0f);
  EXPECT_LE(drawn, 1.0f);
  EXPECT_FLOAT_EQ(Get<Mover>("Kept").StartTime, 7.0f);
  // The draw comes from the kit's seeded source: the same seed draws the same fraction.
  Random::Seed(11);
  Load("[" + MoverObject("Again", R"("RandomStartTime": true)") + "]");
  EXPECT_FLOAT_EQ(Get<Mover>("Again").StartTime, drawn);
}

TEST_F(AnimatorFixture, AnchorMoverMovesTheAnchoredPositionFromItsCapturedStart) {
  Load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchoredPosition": [10, 20]},
       {"type": "BrevikSDKSlim.AnchorMover", "IsRelative": true, "FinalPosition": [0, 100, 0]}]}]}])");
  AnchorMover& mover = Get<AnchorMover>("Canvas/Panel");
  Engine::RectTransform& rect = Get<Engine::RectTransform>("Canvas/Panel");
  ExpectNear(mover.initialPosition(), {10, 20, 0}, "captured");
  // The second run repeats the numbers of the first, which holds only if the captured anchor is
  // restored before the tween. Each run goes from y 20 by a relative 100: 70 halfway and 120 at
  // the end, with x staying at 10.
  for (int run = 0; run < 2; ++run) {
    mover.StartAnimation();
    StepFor(0.5);
    EXPECT_NEAR(rect.anchoredPosition().y, 70, 1e-3f) << "run " << run;
    StepFor(0.6);
    EXPECT_NEAR(rect.anchoredPosition().x, 10, 1e-3f) << "run " << run;
    EXPECT_NEAR(rect.anchoredPosition().y, 120, 1e-3f) << "run " << run;
  }
  mover.ResetValues();
  // Compared exactly, unlike the tweened values: the reset puts back the captured position and
  // involves no interpolation.
  EXPECT_EQ(rect.anchoredPosition(), Vector2(10, 20));
}

TEST_F(AnimatorFixture, ScalerCanStartFromItsInitialScaleAndResetsToTheCapturedOne) {
  Load(R"([{"name": "S", "transform": {"scale": [1, 1, 1]}, "components": [
      {"type": "BrevikSDKSlim.Scaler", "FinalScale": [2, 2, 2], "SetInitialScaleStart": true,
       "InitialScale": [0.5, 0.5, 0.5]}]}])");
  Scaler& scaler = Get<Scaler>("S");
  Engine::Transform& t = *Find("S")->transform();
  // Three scales are in play: 1 as captured, 0.5 as InitialScale and 2 as the target. Starting
  // from 0.5 makes the halfway value 1.25, where a start from the captured scale would give 1.5.
  // ResetValues goes back to 1, not to 0.5.
  scaler.StartAnimation();
  ExpectNear(t.localScale(), {0.5f, 0.5f, 0.5f}, "InitialScale first");
  StepFor(0.5);
  ExpectNear(t.localScale(), {1.25f, 1.25f, 1.25f}, "halfway from InitialScale");
  scaler.ResetValues();
  ExpectNear(t.localScale(), {1, 1, 1}, "the scale captured at creation");
}

TEST_F(AnimatorFixture, OnlyAFrameIndependantScalerRunsWhileTimeIsStopped) {
  Load(R"([{"name": "Scaled", "components": [{"type": "BrevikSDKSlim.Scaler", "FinalScale": [3, 3, 3]}]},
           {"name": "Unscaled", "components": [{"type": "BrevikSDKSlim.Scaler", "FinalScale": [3, 3, 3],
                                                "UpdateFrameIndependant": true}]}])");
  // Scaled time stops while the frames still pass in unscaled time. After 0.5 s the unscaled
  // object is halfway from 1 to 3, so at 2, and the other has not moved. The scale is a global
  // setting, so it is put back to 1 at the end.
  Engine::Time::setTimeScale(0);
  Get<Scaler>("Scaled").StartAnimation();
  Get<Scaler>("Unscaled").StartAnimation();
  StepFor(0.5);
  ExpectNear(Find("Scaled")->transform()->localScale(), {1, 1, 1}, "scaled time stands still");
  ExpectNear(Find("Unscaled")->transform()->localScale(), {2, 2, 2}, "unscaled time runs");
  Engine::Time::setTimeScale(1);
}

TEST_F(AnimatorFixture, TextBlinkerColoursThePlainLabelElseTheRichOneElseNothing) {
  struct Case {
    const char* name;
    const char* fields;
    const char* animated;  // the label that changes; empty: none
  };
  const Case cases[] = {
      {"plain label", R"("Text": "#/Plain")", "Plain"},
      {"rich label", R"("TextTMP": "#/Rich")", "Rich"},
      {"both: the plain one", R"("Text": "#/Plain", "TextTMP": "#/Rich")", "Plain"},
      {"neither", "", ""},
  };
  // These colours repeat the Initial and Final values in the scene text below and must be changed
  // together with them. The grey of the untouched labels differs from both, so colouring the wrong
  // label shows up.
  const Color initial{1, 0, 0, 1};
  const Color final{0, 0, 1, 0};
  const Color untouched{0.3f, 0.3f, 0.3f, 1};
  int n = 0;
  for (const Case& c : cases) {
    const std::string root = "B" + std::to_string(n++);
    std::string fields = c.fields;
    // Each # in the case's fields stands for the name of the root object, which differs per case.
    // The loop ends because the inserted name contains no #.
    for (auto at = fields.find('#'); at != std::string::npos; at = fields.find('#')) fields.replace(at, 1, root);
    Load(R"([{"name": ")" + root + R"(", "components": [
        {"type": "BrevikSDKSlim.TextBlinker", "Initial": [1, 0, 0, 1], "Final": [0, 0, 1, 0])" +
         (fields.empty() ? "" : ", " + fields) + R"(}], "children": [
        {"name": "Plain", "components": [{"type": "Text", "color": [0.3, 0.3, 0.3, 1]}]},
        {"name": "Rich", "components": [{"type": "TextPro", "color": [0.3, 0.3, 0.3, 1]}]}]}])");
    TextBlinker& blinker = Get<TextBlinker>(root);
    Engine::Text& plain = Get<Engine::Text>(root + "/Plain");
    // The rich label is held as a plain Text reference, so the two helpers below can return either
    // label through one pointer type.
    Engine::Text& rich = Get<Engine::TextPro>(root + "/Rich");
    auto animated = [&]() -> Engine::Text* {
      if (std::string(c.animated) == "Plain") return &plain;
      if (std::string(c.animated) == "Rich") return &rich;
      return nullptr;
    };
    auto other = [&](const Engine::Text* label) { return label == &plain ? &rich : &plain; };
    const std::string name = c.name;

    // Initial is put on the label at creation.
    if (Engine::Text* label = animated()) {
      ExpectColor(label->color(), initial, name + ": at creation");
      ExpectColor(other(label)->color(), untouched, name + ": other label at creation");
    }
    blinker.StartAnimation();
    // With no label there is nothing to animate, so StartAnimation must leave the tween inactive
    // instead of running one without a target.
    EXPECT_EQ(blinker.Tween.IsActive(), animated() != nullptr) << name;
    StepFor(0.5);
    if (Engine::Text* label = animated()) {
      // Halfway from (1, 0, 0, 1) to (0, 0, 1, 0) each changing channel is at 0.5, so alpha is
      // tweened along with the colour.
      ExpectColor(label->color(), Color{0.5f, 0, 0.5f, 0.5f}, name + ": halfway");
      StepFor(0.6);
      ExpectColor(label->color(), final, name + ": end");
      blinker.ResetValues();
      ExpectColor(label->color(), initial, name + ": reset");
      ExpectColor(other(label)->color(), untouched, name + ": other label");
    } else {
      ExpectColor(plain.color(), untouched, name + ": plain");
      ExpectColor(rich.color(), untouched, name + ": rich");
    }
  }
}

// ---------------------------------------------------------------- identifiers

TEST_F(AnimatorFixture, TweensAreTaggedOnlyWhenTheIdentifierInForceIsNotTheNoneValue) {
  struct Case {
    const char* name;
    const char* fields;
    bool tagged;
    int id;
  };
  // UseTweenID selects which of the two fields counts, and the field that is not selected has no
  // say even when set. In the fifth row TweenID 1 wins over Id -90. In the last row -9999 leaves
  // the tween untagged. The id of 0 in the untagged rows is only a filler that is never compared.
  const Case cases[] = {
      {"construction defaults", "", false, 0},
      {"Id in force", R"("Id": -90)", true, -90},
      {"TweenID ignored while UseTweenID is off", R"("TweenID": -100)", false, 0},
      {"TweenID in force, its default", R"("UseTweenID": true)", true, TweenIDsBase::Default},
      {"TweenID in force", R"("UseTweenID": true, "TweenID": 1, "Id": -90)", true, 1},
      {"TweenID in force set to none", R"("UseTweenID": true, "TweenID": -9999)", false, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Appended rather than prepended with `"M" + ...`: GCC 12 at -O3 reports a false -Wrestrict for a prepend here.
    const std::string name = std::string("M").append(std::to_string(n++));
    Load(std::string("[").append(MoverObject(name, c.fields)).append("]"));
    Mover& mover = Get<Mover>(name);
    mover.StartAnimation();
    const Engine::TweenId id = mover.Tween.id();
    EXPECT_EQ(!id.isNone(), c.tagged) << c.name;
    if (c.tagged) {
      EXPECT_TRUE(id.isInteger()) << c.name;
      EXPECT_EQ(id.value(), c.id) << c.name;
    }
    // Ends this case's tween, so it does not keep running while the next case loads its object.
    mover.StopAnimation();
  }
}

// ---------------------------------------------------------------- the library's completion rules

TEST_F(AnimatorFixture, ANormalCompletionFiresCompleteThenKillOnceAndALaterStopFiresNothing) {
  Load("[" + MoverObject("M", "") + "]");
  Mover& mover = Get<Mover>("M");
  Strings log;
  mover.StartAnimation();
  // The callbacks are attached after StartAnimation because they belong to the tween that this
  // call creates. The tween has not advanced yet, so neither event can be missed.
  mover.Tween.OnComplete([&] { log.push_back("complete"); });
  mover.Tween.OnKill([&] { log.push_back("kill"); });
  StepFor(1.1);
  // The auto-kill at the end of the tween fires OnKill, after OnComplete.
  EXPECT_EQ(log, (Strings{"complete", "kill"}));
  EXPECT_FALSE(mover.Tween.IsActive());
  ExpectNear(LocalPosition("M"), {2, 10, 0}, "ended");

  // Stopping (which asks the library to complete and kill) finds nothing to do.
  mover.StopAnimation();
  mover.setEnabled(false);
  EXPECT_EQ(log, (Strings{"complete", "kill"}));
  ExpectNear(LocalPosition("M"), {2, 10, 0}, "left where it ended");
}

TEST_F(AnimatorFixture, StoppingATweenThatLoopsForeverEndsItAtTheEndOfItsCurrentLoop) {
  struct Case {
    const char* name;
    const char* fields;
    float stopAt;     // seconds played before the stop
    Vector3 expected;
  };
  // LoopCount -1 never ends by itself, so the end point depends on the loop in progress. Restart
  // and the third yoyo loop run forwards and end at y 10; the second yoyo loop runs back and ends
  // at 0. Incremental loops add 1 each, so stopping in the second gives y 2. The stops at 1.4 and
  // 2.4 s lie well inside a loop, so rounding of the summed frames cannot shift them into another
  // one.
  const Case cases[] = {
      {"restart, third loop", R"("LoopType": 0)", 2.4f, {2, 10, 0}},
      {"yoyo, second loop (on the way back)", R"("LoopType": 1)", 1.4f, {2, 0, 0}},
      {"yoyo, third loop", R"("LoopType": 1)", 2.4f, {2, 10, 0}},
      {"incremental, second loop", R"("LoopType": 2, "IsRelative": true, "FinalPosition": [0, 1, 0])", 1.4f,
       {2, 2, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "M" + std::to_string(n++);
    Load("[" + MoverObject(name, std::string(R"("LoopCount": -1, )") + c.fields) + "]");
    Mover& mover = Get<Mover>(name);
    Strings log;
    mover.StartAnimation();
    mover.Tween.OnComplete([&] { log.push_back("complete"); });
    mover.Tween.OnKill([&] { log.push_back("kill"); });
    StepFor(c.stopAt, 0.1);
    // Confirms that the tween is still running, so that the complete and kill logged below come
    // from the stop. A failure here leaves the whole test, not only this case.
    ASSERT_TRUE(mover.Tween.IsActive()) << c.name;
    mover.StopAnimation();
    EXPECT_EQ(log, (Strings{"complete", "kill"})) << c.name;
    EXPECT_FALSE(mover.Tween.IsActive()) << c.name;
    ExpectNear(LocalPosition(name), c.expected, c.name);
  }
}

// ---------------------------------------------------------------- free-running movers

TEST_F(AnimatorFixture, SimpleRotatorTurnsInTheLoopItsUpdateTypeNames) {
  Load(R"([{"name": "Frame", "components": [{"type": "BrevikSDKSlim.SimpleRotator", "UpdateType": 0, "Speed": 100,
                                             "RotationVector": [0, 0, 1]}]},
           {"name": "Physics", "components": [{"type": "BrevikSDKSlim.SimpleRotator", "UpdateType": 1, "Speed": 100,
                                               "RotationVector": [0, 0, 1]}]},
           {"name": "After", "components": [{"type": "BrevikSDKSlim.SimpleRotator", "UpdateType": 2, "Speed": 100,
                                             "RotationVector": [0, 0, 1]}]},
           {"name": "PerStep", "components": [{"type": "BrevikSDKSlim.Rotation", "direction": [0, 0, 1],
                                               "speed": 3}]}])");
  // Three frames of 0.05 s hold seven physics steps of 0.02 s (2 + 3 + 2).
  for (int i = 0; i < 3; ++i) Step(0.05);
  EXPECT_NEAR(Find("Frame")->transform()->localEulerAngles().z, 15, 1e-3f);
  EXPECT_NEAR(Find("Physics")->transform()->localEulerAngles().z, 14, 1e-3f);
  EXPECT_NEAR(Find("After")->transform()->localEulerAngles().z, 15, 1e-3f);
  // Rotation has no time factor: 3 degrees per step.
  EXPECT_NEAR(Find("PerStep")->transform()->localEulerAngles().z, 21, 1e-3f);
}

TEST_F(AnimatorFixture, RotatorsTurnAboutTheObjectsOwnAxes) {
  // Tipped 90 degrees about x, the object's own z axis is not the world's; a
  // turn about its own z leaves that axis where it is.
  Load(R"([{"name": "Tipped", "transform": {"rotation": [90, 0, 0]}, "components": [
      {"type": "BrevikSDKSlim.Rotation", "direction": [0, 0, 1], "speed": 45}]}])");
  Engine::Transform& t = *Find("Tipped")->transform();
  // Taken before the step, as the direction that has to stay fixed. That check alone would also
  // pass for an object that never turned, so the x axis is compared afterwards too.
  const Vector3 ownZ = t.localRotation() * Vector3(0, 0, 1);
  Step(0.02);
  ExpectNear(t.localRotation() * Vector3(0, 0, 1), ownZ, "own z axis");
  // The new turn stands on the right of the product, which applies it about the object's own axes.
  // With the factors swapped it would turn about the parent's z axis and carry the object's own z
  // axis away.
  const Engine::Quaternion expected = Engine::Euler(90, 0, 0) * Engine::Euler(0, 0, 45);
  ExpectNear(XAxis(t), expected * Vector3(1, 0, 0), "x axis");
}

TEST_F(AnimatorFixture, UVPannerScalesAPrivateCopyOnceThenSlidesItEveryFrame) {
  Load(R"([{"name": "Panned", "components": [
              {"type": "BrevikSDKSlim.MeshFilter", "uv": [[0, 0], [1, 0], [1, 1]]},
              {"type": "BrevikSDKSlim.UVPanner", "AnimationSpeed": 0.5, "UVPanDirection": [1, 0], "UVScale": [2, 1]}]},
           {"name": "Sharer", "components": [{"type": "BrevikSDKSlim.MeshFilter"}]}])");
  MeshFilter& panned = Get<MeshFilter>("Panned");
  MeshFilter& sharer = Get<MeshFilter>("Sharer");
  // This shared pointer keeps the original mesh alive after the panner gives its object a copy, so
  // comparing addresses and reading the old coordinates stay valid.
  const std::shared_ptr<Mesh> shared = panned.sharedMesh;
  sharer.sharedMesh = shared;

  Step(0.1);  // start (scale), then the frame's slide of 0.05
  const Mesh* copy = Get<UVPanner>("Panned").mesh();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared.get());
  EXPECT_EQ(panned.sharedMesh.get(), copy);
  EXPECT_EQ(shared->uv, (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}));  // the sharer's mesh is untouched
  ASSERT_EQ(copy->uv.size(), 3u);
  // The start scales x from 1 to 2, then the first frame slides it by 0.5 x 0.1 = 0.05. The y
  // below stays at 1 because its scale is 1 and the pan has no y part.
  EXPECT_NEAR(copy->uv[1].x, 2.05f, 1e-5f);
  EXPECT_NEAR(copy->uv[2].y, 1.0f, 1e-5f);

  // Never wrapped.
  for (int i = 0; i < 40; ++i) Step(0.1);
  // The same copy is still read after 40 more frames, so it must not be replaced along the way.
  // The first vertex starts at 0, which scaling leaves alone, so its x is purely the sum of 41
  // slides of 0.05, or 2.05.
  EXPECT_NEAR(copy->uv[0].x, 0.05f * 41, 1e-4f);
}

TEST_F(AnimatorFixture, UVPannerPerformanceShowsTheOffsetOneFrameLate) {
  Load(R"([{"name": "Belt", "components": [
              {"type": "MeshRenderer", "materials": [{"name": "Belt"}]},
              {"type": "BrevikSDKSlim.UVPannerPerformance", "TextureName": "_BaseMap", "AnimationSpeed": 2,
               "AnimationDir": [1, 0.5]}]}])");
  Engine::Material& material = *Get<Engine::MeshRenderer>("Belt").sharedMaterial();
  UVPannerPerformance& panner = Get<UVPannerPerformance>("Belt");
  Step(0.1);
  // The panner writes its current offset to the material and only then advances it. After one
  // frame the material still shows 0 while the stored offset is 2 x 0.1 = 0.2; the second frame
  // shows that 0.2, with y at half of it from the direction (1, 0.5).
  EXPECT_EQ(TextureOffset::Get(material, "_BaseMap"), Vector2(0, 0));
  EXPECT_NEAR(panner.textureOffset().x, 0.2f, 1e-6f);
  Step(0.1);
  const Vector2 shown = TextureOffset::Get(material, "_BaseMap");
  EXPECT_NEAR(shown.x, 0.2f, 1e-6f);
  EXPECT_NEAR(shown.y, 0.1f, 1e-6f);
  // These frames bring the total to twelve. Being one frame behind, the material shows eleven
  // advances of 0.2, which is 2.2, and not 2.4.
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_NEAR(TextureOffset::Get(material, "_BaseMap").x, 2.2f, 1e-4f);  // never wrapped
}

}  // namespace
