/*
 * Runs the diagram component at four screen sizes to see whether it enables or disables a child
 * canvas, then checks the hundredths rounding on its own, without a runtime.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "src/shell/IphoneXDiagram.h"

using BrevikSDKSlim::IphoneXDiagram;

namespace {

struct ScreenCase {
  int width;
  int height;
  bool shown;
};

class IphoneXDiagramTest : public RuntimeFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(IphoneXDiagramTest, ShowsItsCanvasOnlyAtTheConfiguredAspectRatio) {
  const ScreenCase c = GetParam();
  Engine::Screen::SetResolution(c.width, c.height);
  auto* root = Engine::GameObject::Create("Diagram");
  auto* child = Engine::GameObject::Create("Overlay", root->transform());
  auto* canvas = child->AddComponent<Engine::Canvas>();
  // The canvas must already exist here, since the reference is checked right after this call.
  auto* diagram = root->AddComponent<IphoneXDiagram>();
  ASSERT_EQ(diagram->Canvas.get(), canvas) << "the first canvas among its children";
  // Starts in the opposite state, so the check passes only if the component changes it.
  canvas->setEnabled(!c.shown);
  Step();
  Step();
  EXPECT_EQ(canvas->enabled(), c.shown);
}

// Height over width is about 2.165, 2.167, 2.164 and 1.778; to hundredths, only the first two give
// 2.17.
INSTANTIATE_TEST_SUITE_P(Screens, IphoneXDiagramTest,
                         ::testing::Values(ScreenCase{1125, 2436, true}, ScreenCase{1080, 2340, true},
                                           ScreenCase{1242, 2688, false}, ScreenCase{1080, 1920, false}));

TEST(IphoneXDiagramRounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_FLOAT_EQ(IphoneXDiagram::RoundToHundredths(2.165333f), 2.17f);
  // 2.125 is exact in binary, so this is a true tie: 212.5 goes to 212, not 213.
  EXPECT_FLOAT_EQ(IphoneXDiagram::RoundToHundredths(2.125f), 2.12f);
  EXPECT_FLOAT_EQ(IphoneXDiagram::RoundToHundredths(1.7777778f), 1.78f);
}

}  // namespace
