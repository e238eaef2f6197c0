// The banner's height rule, the backdrop that follows the banner and the
// screen's size, and the banner helper's height in a canvas's units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/AdsBannerBgPanel.h"
#include "src/ads/BannerHelpManager.h"
#include "src/ads/BannerSize.h"
#include "src/foundation/ScreenData.h"

namespace {

using namespace BrevikSDKSlim;

// Checks one height rule through the three places that use it. Screen density and height give a
// banner height in pixels; the backdrop panel applies that height to its image and converts it to
// another canvas's units, and the helper converts it by a canvas's scale. The fixture builds a
// camera, a canvas and a panel with its image, then runs the panel's set-up by hand. Density and
// resolution are global to the screen, so tests set them before showing a banner.
struct HeightCase {
  float dpi;
  int height;
  int pixels;
  const char* why;
};

// The rule the rows trace: s is dpi / 160. A height up to 400 s takes 32 units, up to 720 s takes
// 50, and above that 90; the units times s, rounded half to even, are the pixels. At 240 dpi, s is
// 1.5 and the first limit 600, so 601 px gives 50 x 1.5 = 75.
TEST(BannerSizeTest, HeightTable) {
  const HeightCase cases[] = {
      {320, 1280, 100, "s = 2: 1280 <= 1440 and > 800, 50 units"},
      {320, 1600, 180, "s = 2: 1600 > 1440, 90 units"},
      {240, 540, 48, "s = 1.5: 540 <= 600, 32 units"},
      {240, 601, 75, "s = 1.5: just above 600, 50 units"},
      {240, 600, 48, "s = 1.5: exactly 600 is not above it"},
      {162.5f, 400, 32, "s = 65/64: 32.5 pixels, the half to the even 32"},
      {167.5f, 400, 34, "s = 67/64: 33.5 pixels, the half to the even 34"},
      {160, 1920, 90, "s = 1: 90 units, 90 pixels"},
      {0, 1280, 100, "no density reported: taken at 320 dpi, not 0 pixels"},
      {-5, 1600, 180, "a negative density is no density"},
  };
  for (const HeightCase& c : cases)
    EXPECT_EQ(SmartBannerHeightPixels(c.dpi, c.height), c.pixels) << c.dpi << " dpi, " << c.height << " px: " << c.why;
  EXPECT_EQ(BannerDensity(0), ScreenData::k_DefaultDPI);
  // Here s is about 6e27, so 32 units come to about 2e29 pixels, far beyond an int. Converting
  // such a float directly is undefined in C++, so the result has to be bounded first.
  EXPECT_GT(SmartBannerHeightPixels(1e30f, 100), 0) << "an absurd density must not overflow";
}

class BannerBackdropTest : public AdsTest::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
    // The panel learns the screen's size from the main camera, so the camera needs this tag to be
    // found.
    cam->setTag(Engine::Camera::k_MainCameraTag);
    cam->AddComponent<Engine::Camera>();

    Engine::GameObject* canvasObject = Engine::GameObject::Create("AdsCanvas");
    Engine::RectTransform::On(*canvasObject);
    adsCanvas = canvasObject->AddComponent<Engine::Canvas>();
    Engine::GameObject* panelObject = Engine::GameObject::Create("BannerBg", canvasObject->transform());
    Engine::GameObject* imageObject = Engine::GameObject::Create("Image", panelObject->transform());
    // The height of 10 matches no banner height used here, so a resize is visible; the width of
    // 1080 must survive it.
    Engine::RectTransform::On(*imageObject).setSizeDelta({1080, 10});
    image = imageObject->AddComponent<Engine::Image>();
    panel = panelObject->AddComponent<AdsBannerBgPanel>();
    // Runs once the image sits under the panel and the panel under the canvas, because it looks
    // all of them up from there.
    panel->OnValidate();
    // The authoring step has run; at creation the backdrop is switched off.
    panel->Awake();
    AdsBannerBgPanel::StateUpdatedListeners += onState;
  }
  void TearDown() override {
    // The listener list is static and the delegate captures this fixture, so it must be removed
    // before the fixture goes away. It is kept in a field so that the same delegate can be removed
    // as was added.
    AdsBannerBgPanel::StateUpdatedListeners -= onState;
    AdsFixture::TearDown();
  }

  float BackdropHeight() const { return Engine::RectTransform::On(*image->gameObject()).sizeDelta().y; }

  Engine::Canvas* adsCanvas = nullptr;
  Engine::Image* image = nullptr;
  AdsBannerBgPanel* panel = nullptr;
  int raised = 0;
  Engine::Delegate<AdsBannerBgPanel*> onState{[this](AdsBannerBgPanel*) { ++raised; }};
};

TEST_F(BannerBackdropTest, ValidateFindsTheImageItsRectangleAndTheCanvas) {
  EXPECT_EQ(panel->BannerBgPanelImage.get(), image);
  EXPECT_EQ(panel->m_RectTransform.get(), &Engine::RectTransform::On(*image->gameObject()));
  EXPECT_EQ(panel->m_AdsCanvas.get(), adsCanvas);
  EXPECT_FALSE(image->enabled());
}

TEST_F(BannerBackdropTest, ShownBannerIsCoveredAgainInTheFrameTheScreenChanges) {
  Engine::Screen::setDpi(320);
  Engine::Screen::SetResolution(720, 1280);
  // Lets the panel take in 720 x 1280 before the banner shows, so the next size change is the only
  // one that can raise the event again.
  Step();
  panel->OnBannerShown("Main");
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(BackdropHeight(), 100);
  EXPECT_EQ(panel->m_SizeDeltaDummy, Engine::Vector2(1080, 100)) << "the width is kept";
  EXPECT_EQ(panel->m_DPI, 320);
  EXPECT_EQ(panel->m_ScreenHeight, 1280);
  EXPECT_EQ(raised, 1);

  // At 320 dpi the upper limit is 1440 px. The 1280 px screen was below it, 50 x 2 = 100; 1600 px
  // is above it, 90 x 2 = 180.
  Engine::Screen::SetResolution(900, 1600);
  Step();  // one frame: the camera's new pixel size is seen and the banner re-applied
  EXPECT_EQ(panel->m_OldWidth, 900);
  EXPECT_EQ(panel->m_Oldheight, 1600);
  EXPECT_EQ(BackdropHeight(), 180);
  EXPECT_EQ(raised, 2);

  panel->OnBannerHidden("Main");
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(raised, 3);
  Engine::Screen::SetResolution(720, 1280);
  Step();
  EXPECT_EQ(panel->m_Oldheight, 1280) << "the size is still followed";
  // Had the hidden backdrop been resized for 1280 px, it would be back at 100.
  EXPECT_EQ(BackdropHeight(), 180) << "a hidden backdrop is not resized";
  EXPECT_EQ(raised, 3);
}

TEST_F(BannerBackdropTest, NoReportedDensityStillCoversTheBanner) {
  Engine::Screen::setDpi(0);
  Engine::Screen::SetResolution(720, 1280);
  panel->OnBannerShown("Main");
  EXPECT_EQ(BackdropHeight(), 100);
  // The panel records the density it calculated with, not the zero the screen reported.
  EXPECT_EQ(panel->m_DPI, ScreenData::k_DefaultDPI);
}

TEST_F(BannerBackdropTest, HeightInMainCanvasUnits) {
  Engine::Screen::setDpi(320);
  Engine::Screen::SetResolution(1080, 1920);
  panel->OnBannerShown("Main");  // 180 px
  Engine::GameObject* mainObject = Engine::GameObject::Create("MainCanvas");
  Engine::RectTransform::On(*mainObject);
  auto* mainCanvas = mainObject->AddComponent<Engine::Canvas>();
  mainCanvas->setScaleFactor(2);  // 960 units high
  // The backdrop takes 180 of the ads canvas's 1920 units, and the same share of 960 units is 90.
  EXPECT_FLOAT_EQ(panel->GetHeight(mainCanvas), 90);

  EXPECT_EQ(panel->GetHeight(nullptr), 0);
  // A nested ads canvas with no height has nothing to scale by.
  Engine::GameObject* nested = Engine::GameObject::Create("Flat", mainObject->transform());
  // Being nested, the canvas takes its height from its own rectangle instead of the screen, which
  // makes a height of zero possible. Dividing by it must be avoided, and the answer is 0.
  Engine::RectTransform::On(*nested).setSizeDelta({100, 0});
  panel->m_AdsCanvas = nested->AddComponent<Engine::Canvas>();
  EXPECT_EQ(panel->GetHeight(mainCanvas), 0);
  // Put back so that the zero below can only come from the inactive panel.
  panel->m_AdsCanvas = adsCanvas;
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(panel->GetHeight(mainCanvas), 0);
}

TEST_F(BannerBackdropTest, MainCanvasIsTheScreenSpaceCameraOneElseTheFirst) {
  EXPECT_EQ(panel->m_MainCanvas(), adsCanvas) << "no camera canvas: the first one found";
  // The first lookup was cached, so without this reset the new camera canvas would not be
  // considered.
  panel->m_MainCanvasCache.reset();
  Engine::GameObject* gameUi = Engine::GameObject::Create("GameCanvas");
  Engine::RectTransform::On(*gameUi);
  auto* cameraCanvas = gameUi->AddComponent<Engine::Canvas>();
  cameraCanvas->setRenderMode(Engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(panel->m_MainCanvas(), cameraCanvas);
  Engine::Runtime::Current().Destroy(gameUi);
  // The canvas is gone only after this frame. The cache then refers to a destroyed object, and the
  // lookup must run again instead of returning it.
  Step();
  EXPECT_EQ(panel->m_MainCanvas(), adsCanvas) << "a destroyed cache is found again";
}

TEST_F(BannerBackdropTest, HelperFollowsTheManagersBannerEvents) {
  auto* helper = Engine::GameObject::Create("BannerHelp")->AddComponent<BannerHelpManager>();
  Engine::Screen::setDpi(320);
  Engine::Screen::SetResolution(1080, 1920);
  Engine::GameObject* canvasObject = adsCanvas->gameObject();
  auto* rect = &Engine::RectTransform::On(*canvasObject);
  EXPECT_EQ(helper->GetBannerSize(rect), 0) << "no banner reported";

  AdsManagerBase::OnBannerShown.Raise();
  EXPECT_TRUE(helper->m_IsHaveBanner);
  // The helper divides by the canvas's scale: 180 px at scale 2 is 90 units.
  canvasObject->transform()->setLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(helper->GetBannerSize(rect), 90);
  // Only the vertical scale is zero, and that is the one a height is divided by.
  canvasObject->transform()->setLocalScale({1, 0, 1});
  EXPECT_EQ(helper->GetBannerSize(rect), 0) << "a collapsed canvas has no units";
  EXPECT_EQ(helper->GetBannerSize(nullptr), 0);

  AdsManagerBase::OnBannerHidden.Raise();
  EXPECT_FALSE(helper->m_IsHaveBanner);
  // Raised again so that the flag is true when the helper is disabled; otherwise a missed hide
  // could not be told from a heard one.
  AdsManagerBase::OnBannerShown.Raise();
  helper->setEnabled(false);
  AdsManagerBase::OnBannerHidden.Raise();
  EXPECT_TRUE(helper->m_IsHaveBanner) << "a disabled helper no longer listens";
}

}  // namespace
