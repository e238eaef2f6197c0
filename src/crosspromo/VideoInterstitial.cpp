/*
 * Runs a repeating cycle: request a creative, load it into the widgets and the player, wait for a
 * show request, play, close, request again. OnAdCashed_ receives each answer and either sets the
 * creative up or schedules another request. m_Showing is the state the rest depends on: the show
 * path sets it, closing or disabling clears it, and the two routines give up once they find it
 * false. m_EndSubscribed tracks whether the end hook is attached to the player. Scene references
 * are tested at each use and skipped when null.
 */
#include "src/crosspromo/VideoInterstitial.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AppOpenAdController.h"
#include "src/crosspromo/CrossPromoNames.h"
#include "src/crosspromo/CrossPromoReports.h"
#include "src/crosspromo/GameId.h"
#include "src/crosspromo/StoreLinks.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/foundation/Managers.h"
#include "src/shell/SoundManager.h"

namespace BrevikSDKSlim {
namespace {

constexpr const char* k_Kind = "VideoInterstitial";
constexpr float k_PlayDelaySeconds = 1;

// Searches the scene anew at each call and may give null, so callers test the result.
template <class T>
T* Find() {
  return Engine::Runtime::Current().FindObjectOfType<T>();
}

}  // namespace

void VideoInterstitial::Start() {
  Singleton::Start();
  Invoke("CasheVideoInterstitial", k_FirstRequestSeconds);
}

// Unlike CloseAd, this neither stops the player nor requests another creative. Because m_Showing
// is cleared here, a CloseAd that follows does not uncover the input a second time.
void VideoInterstitial::OnDisable() {
  // Going away while on the screen must not leave the game covered or silent.
  if (m_Showing) {
    m_Showing = false;
    GiveBackSoundAndHaptics();
    Engine::Runtime::Current().Service<Engine::InputSystem>().Uncover();
    AppOpenAdController::IsOtherAdsClosed = true;
  }
  if (Engine::VideoPlayer* player = videoPlayer.get(); player != nullptr && m_EndSubscribed)
    player->loopPointReached -= m_EndHook;
  m_EndSubscribed = false;
}

void VideoInterstitial::CasheVideoInterstitial() { Trova_Ads::Instance().GetAdDetails(Trova::CreativeType::VideoInterstitial, *this); }

void VideoInterstitial::OnAdCashed_(const Trova::AdDetailsPtr& ad) {
  if (!ad) return;
  if (ad->adStatus == Trova::AdStatus::Loaded) {
    m_FailuresInARow = 0;
    InitVideoInterstitial(ad);
  } else if (ad->adStatus == Trova::AdStatus::FailedToLoad) {
    // A bounded back-off: a server that keeps failing is asked again after 5,
    // 10, 20, 40 and then every 80 s, not every 5 s for the rest of the run.
    m_FailuresInARow = std::min(m_FailuresInARow + 1, 16);
    // The shift starts at 1 << 0: one failure gives 5 * 1 = 5 s, three give 5 * 4 = 20 s, and from
    // the fifth on the maximum applies. Stopping the count at 16 keeps the shift at 15 or less,
    // well inside an int.
    const float wait = std::min(k_MaxRetrySeconds, k_RetrySeconds * static_cast<float>(1 << (m_FailuresInARow - 1)));
    // At most one retry is pending, so several failed answers do not pile up requests.
    if (!IsInvoking("CasheVideoInterstitial")) Invoke("CasheVideoInterstitial", wait);
  }
}

void VideoInterstitial::InitVideoInterstitial(const Trova::AdDetailsPtr& ad) {
  if (!ad || m_Showing) return;  // a creative arriving while the overlay shows is dropped
  // Taken at set-up: the show and click reports carry the scene that was active now, not the one
  // active at the show.
  screenName = Engine::Runtime::Current().activeScene().name();
  ad_ = ad;
  if (Engine::VideoPlayer* player = videoPlayer.get()) player->setUrl(ad->videoURL);
  const std::string sprite = ad->texture ? ad->texture->name : std::string();
  for (const auto& image : {imgLoading, imgAD, imgIcon})
    if (Engine::Image* i = image.get()) i->setSprite(sprite);
  if (Engine::Text* title = txtTitle.get()) title->setText(ad->label);
  // CloseAd sets the same trigger, so an animator already in its Loading state is left alone.
  if (Engine::Animator* a = anim.get(); a != nullptr && !a->IsInState("Loading")) a->SetTrigger("StartLoading");
  VideoPrepare();
}

void VideoInterstitial::VideoPrepare() {
  if (Engine::VideoPlayer* player = videoPlayer.get()) player->Prepare();
}

void VideoInterstitial::ShowVideoInterstitial() {
  ++m_ShowRequests;
  const Engine::VideoPlayer* player = videoPlayer.get();
  // isShowFstTime is read before the next statement sets it, so the first call stops here even
  // with a prepared video. A call that finds the video unprepared is dropped; nothing is queued
  // for later.
  const bool ready = ad_ && isShowFstTime && player != nullptr && player->isPrepared() && !m_Showing;
  isShowFstTime = true;  // the first request of a run only arms the overlay
  if (!ready) return;

  // Must be set before the routine starts, since Playing and Progress give up when it is false.
  m_Showing = true;
  ++m_Shows;
  AppOpenAdController::IsOtherAdsClosed = false;
  Engine::Runtime::Current().Service<Engine::InputSystem>().Cover();
  if (AdsManager* ads = Find<AdsManager>()) ads->DestroyBanner();
  Silence();
  SetOverlayVisible(true);
  CrossPromoReports::LogEvent(Campaign(), "Show", CrossPromoEventPart(ad_->label));
  CrossPromoReports::RecordImpression(GameId::ID(ad_->appURL), Campaign(),
                                      {{"af_sub1", screenName}, {"custom_param", k_Kind}});
  StartCoroutine(Playing());
}

Engine::Routine VideoInterstitial::Playing() {
  if (Engine::Animator* a = anim.get()) a->SetTrigger("EndLoading");
  co_await Engine::WaitForSeconds(k_PlayDelaySeconds);
  Engine::VideoPlayer* player = videoPlayer.get();
  // CloseAd or OnDisable may have run during the wait; without this check a closed overlay would
  // start playing.
  if (player == nullptr || !m_Showing) co_return;
  // Listening from the start: a clip no longer than the wait before
  // listening would otherwise end unheard and never bring up the end panel.
  Engine::Ref<VideoInterstitial> self(this);
  // The hook holds a Ref instead of this, so an end signal can be checked against a component that
  // has gone away.
  m_EndHook = Engine::Delegate<Engine::VideoPlayer*>([self](Engine::VideoPlayer* p) {
    if (VideoInterstitial* v = self.get()) v->OnVideoEnd(p);
  });
  player->loopPointReached += m_EndHook;
  m_EndSubscribed = true;
  player->Play();
  co_await Engine::WaitForSeconds(k_PlayDelaySeconds);
  if (m_Showing) StartCoroutine(Progress());
}

Engine::Routine VideoInterstitial::Progress() {
  co_await Engine::WaitForEndOfFrame();
  while (m_Showing) {
    const Engine::VideoPlayer* player = videoPlayer.get();
    // Without a frame count there is no position to show; the bar then stays as it is until
    // OnVideoEnd fills it.
    if (player == nullptr || player->frameCount() == 0) co_return;
    const double last = static_cast<double>(player->frameCount() - 1);
    // Frames count from 0, so the last of 101 is 100 and frame 50 gives 50 / 100 = 0.5. A
    // one-frame clip has last = 0 and shows a full bar instead of dividing by zero. Once the end
    // panel is up the bar stays full, whatever frame the player reports.
    const double at = IsEndPanelShown() || last <= 0 ? 1.0 : static_cast<double>(player->frame()) / last;
    if (Engine::Slider* bar = loadingBar.get()) bar->setValue(static_cast<float>(at));
    co_await Engine::WaitForEndOfFrame();
  }
}

// Detaches the hook first, so a looping clip does not raise the panel again. The overlay stays up,
// with m_Showing still true, until CloseAd or OnDisable.
void VideoInterstitial::OnVideoEnd(Engine::VideoPlayer* player) {
  if (player != nullptr && m_EndSubscribed) player->loopPointReached -= m_EndHook;
  m_EndSubscribed = false;
  if (Engine::Animator* a = anim.get()) a->SetTrigger("EnablePanel");
  if (Engine::GameObject* panel = popUp.get()) panel->SetActive(true);
  if (Engine::Slider* bar = loadingBar.get()) bar->setValue(1);
}

bool VideoInterstitial::IsEndPanelShown() const {
  const Engine::GameObject* panel = popUp.get();
  return m_Showing && panel != nullptr && panel->activeSelf();
}

// The link arrives through a callback that may come after the component is gone, hence the Ref.
// The tap is counted and logged even when the link comes back empty and nothing is opened.
void VideoInterstitial::OpenLink() {
  if (!ad_) return;
  ++m_Clicks;
  Engine::Ref<VideoInterstitial> self(this);
  CrossPromoReports::GenerateStoreLink(GameId::ID(ad_->appURL), Campaign(),
                                       {{"af_sub1", screenName}, {"custom_para", k_Kind}},
                                       [self](const std::string& link) {
                                         if (VideoInterstitial* v = self.get()) v->onOpenStoreLinkGenerated(link);
                                       });
  CrossPromoReports::LogEvent(Campaign(), "Click", CrossPromoEventPart(ad_->label));
}

void VideoInterstitial::onOpenStoreLinkGenerated(const std::string& link) {
  if (!link.empty()) OpenStoreLink(link);
}

// Also works when nothing is showing: the player and the panel are reset and a new creative is
// requested, but input, sound and haptics are given back only if a show took them. wasShowing
// remembers that after the flag is cleared.
void VideoInterstitial::CloseAd() {
  const bool wasShowing = m_Showing;
  m_Showing = false;
  if (wasShowing) GiveBackSoundAndHaptics();
  if (Engine::VideoPlayer* player = videoPlayer.get()) {
    player->Stop();
    player->ReleaseTargetTexture();
    if (m_EndSubscribed) player->loopPointReached -= m_EndHook;
  }
  m_EndSubscribed = false;
  if (Engine::GameObject* panel = popUp.get()) panel->SetActive(false);
  SetOverlayVisible(false);
  if (wasShowing) {
    Engine::Runtime::Current().Service<Engine::InputSystem>().Uncover();
    AppOpenAdController::IsOtherAdsClosed = true;
  }
  if (AdsManager* ads = Find<AdsManager>()) ads->ShowBanner({}, "None");
  if (Engine::Animator* a = anim.get()) a->SetTrigger("StartLoading");
  // Comes with m_Showing already false, because InitVideoInterstitial drops a creative that
  // arrives during a show.
  CasheVideoInterstitial();
}

// The creative's index is part of the name: index 3 gives "VideoInterstitial3". With no creative
// the suffix is 0.
std::string VideoInterstitial::Campaign() const {
  return std::string(k_Kind) + std::to_string(ad_ ? ad_->creativeIndex : 0);
}

void VideoInterstitial::Silence() {
  if (SoundManager* sound = Find<SoundManager>()) {
    for (const auto& source : {sound->MusicSource, sound->SFXGameAudioSource, sound->SFXUIAudioSource})
      if (Engine::AudioSource* s = source.get()) s->setMute(true);
  }
  if (Managers* hub = Find<Managers>()) {
    // Kept for GiveBackSoundAndHaptics. A second Silence without that call in between would store
    // the false written below and lose the player's choice.
    m_HapticsBefore = hub->IsHapticEnabled;
    hub->IsHapticEnabled = false;
  }
}

void VideoInterstitial::GiveBackSoundAndHaptics() {
  // The sources take the stored switches again: what the player chose.
  if (SoundManager* sound = Find<SoundManager>()) sound->UpdateAudioSourcesMuteState();
  if (Managers* hub = Find<Managers>()) hub->IsHapticEnabled = m_HapticsBefore;
}

// The group is made transparent while its object stays active, so raycasts must be switched off
// too or the unseen overlay would catch taps.
void VideoInterstitial::SetOverlayVisible(bool visible) {
  if (Engine::CanvasGroup* group = canvasGroup.get()) {
    group->setAlpha(visible ? 1.0f : 0.0f);
    group->setInteractable(visible);
    group->setBlocksRaycasts(visible);
  }
}

}  // namespace BrevikSDKSlim
