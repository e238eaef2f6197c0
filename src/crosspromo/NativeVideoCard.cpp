/*
 * Shows one promoted app's video in a card and reports its impression and click. Enabling the card
 * hides its holder and asks the bridge for a creative; one that arrives through OnAdCached_ is
 * stored, reported and handed to a routine that reveals the holder once the video is prepared.
 * Opening the link hides the card and asks for the next creative, so the cycle starts again. A
 * second, independent component prepares a player and puts its target texture's name on an image.
 */
#include "src/crosspromo/NativeVideoCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/crosspromo/CrossPromoNames.h"
#include "src/crosspromo/CrossPromoReports.h"
#include "src/crosspromo/GameId.h"
#include "src/crosspromo/StoreLinks.h"
#include "src/crosspromo/TrovaAdsBridge.h"

namespace BrevikSDKSlim {
namespace {

constexpr const char* k_Kind = "VideoNative";
constexpr float k_ShowDelaySeconds = 0.5f;

}  // namespace

void SetNativeAd::OnEnable() {
  screenName = Engine::Runtime::Current().activeScene().name();
  if (Engine::VideoPlayer* player = videoPlayer.get()) player->setSkipOnDrop(false);
  trova_Ads = &Trova_Ads::Instance();
  if (Engine::GameObject* holder = adHolder.get()) holder->SetActive(false);
  m_Showing = {};  // the engine stopped it with the last disabling
  CacheNative_Video_Ads();
}

void SetNativeAd::CacheNative_Video_Ads() {
  if (Trova_Ads* bridge = trova_Ads.get()) bridge->GetAdDetails(Trova::CreativeType::VideoNative, *this);
}

void SetNativeAd::OnAdCached_(const Trova::AdDetailsPtr& ad) { ShowNative_Video_Ads(ad); }

// Creative index 2 gives "VideoNative2"; without a creative the number is 0.
std::string SetNativeAd::Campaign() const { return k_Kind + std::to_string(ad_ ? ad_->creativeIndex : 0); }

void SetNativeAd::ShowNative_Video_Ads(const Trova::AdDetailsPtr& ad) {
  if (!ad) return;
  // Stored before the reports below, because Campaign reads the index from it.
  ad_ = ad;
  if (Engine::VideoPlayer* player = videoPlayer.get()) {
    player->ReleaseTargetTexture();
    player->setUrl(ad->videoURL);
  }
  if (Engine::Text* title = productLable.get()) title->setText(ad->label);
  productLink = ad->appURL;
  CrossPromoReports::LogEvent(Campaign(), "Show", CrossPromoEventPart(ad->label));
  CrossPromoReports::RecordImpression(GameId::ID(productLink), Campaign(),
                                      {{"af_sub1", screenName}, {"custom_param", k_Kind}});
  ++m_Shows;
  // A newer creative replaces a showing still in progress, so two routines never drive the same
  // player.
  if (m_Showing) StopCoroutine(m_Showing);
  m_Showing = StartCoroutine(Showing());
}

Engine::Routine SetNativeAd::Showing() {
  Engine::VideoPlayer* player = videoPlayer.get();
  if (player == nullptr) co_return;
  player->Prepare();
  // Measured in unscaled time, so slowing or pausing the game clock does not put off the deadline.
  const double giveUpAt = Engine::Time::unscaledTime() + k_MaxPrepareSeconds;
  while (!player->isPrepared()) {
    if (!player->lastError().empty() || Engine::Time::unscaledTime() >= giveUpAt) {
      m_Showing = {};
      co_return;  // hidden until the next creative
    }
    co_await Engine::WaitForEndOfFrame();
    // Fetched again after each wait, since the player may be destroyed while the routine is
    // suspended.
    player = videoPlayer.get();
    if (player == nullptr) co_return;
  }
  co_await Engine::WaitForSeconds(k_ShowDelaySeconds);
  if (Engine::VideoPlayer* p = videoPlayer.get()) p->Play();
  if (Engine::GameObject* holder = adHolder.get()) holder->SetActive(true);
  m_Showing = {};
}

bool SetNativeAd::IsShown() const {
  const Engine::GameObject* holder = adHolder.get();
  return holder != nullptr && holder->activeSelf();
}

void SetNativeAd::OpenLink() {
  if (!ad_) return;
  Engine::Ref<SetNativeAd> self(this);
  CrossPromoReports::GenerateStoreLink(GameId::ID(productLink), Campaign(),
                                       {{"af_sub1", screenName}, {"custom_para", k_Kind}},
                                       [self](const std::string& link) {
                                         if (SetNativeAd* card = self.get()) card->onOpenStoreLinkGenerated(link);
                                       });
  CrossPromoReports::LogEvent(Campaign(), "Click", CrossPromoEventPart(ad_->label));
  if (Engine::GameObject* holder = adHolder.get()) holder->SetActive(false);
  // Comes after the link request and the click event, which read ad_ and productLink; the next
  // creative overwrites both.
  CacheNative_Video_Ads();
}

void SetNativeAd::onOpenStoreLinkGenerated(const std::string& link) {
  if (!link.empty()) OpenStoreLink(link);
}

void SetNativeVideo::OnEnable() { StartCoroutine(Preparing()); }

Engine::Routine SetNativeVideo::Preparing() {
  Engine::VideoPlayer* player = videoplayer.get();
  if (player == nullptr) co_return;
  player->Prepare();
  // Waits once and does not test again, so a video that needs longer than a second still goes on
  // to the texture step.
  if (!player->isPrepared()) co_await Engine::WaitForSeconds(1);
  player = videoplayer.get();
  // Skipped when the player has no target texture, which leaves the image's sprite as it was.
  if (Engine::Image* image = rawImage.get(); image != nullptr && player != nullptr && player->targetTexture())
    image->setSprite(player->targetTexture()->name);
}

}  // namespace BrevikSDKSlim
