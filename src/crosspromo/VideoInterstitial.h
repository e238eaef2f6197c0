#pragma once
// The cross-promotion video interstitial: a full-screen overlay playing a
// downloaded video of one of the makers' other apps. It is the ads manager's
// fallback when an interstitial is asked for and no network interstitial is
// loaded (ShowVideoInterstitial).
//
// It keeps one creative ready: the first is asked for 10 s after start, the
// next at each close; a failed download is asked for again after 5 s, the wait
// doubling at each further failure up to 80 s. The first fallback of a run only arms it;
// later ones show it when a creative is set up and its video is prepared.
//
// It is a full-screen ad like the others: while it shows, the ads manager
// counts it as open (AppOpenAdController::IsOtherAdsClosed is false), the
// game's input is covered, the banner is destroyed, music and effects are
// silent and haptics are off. On close the player's own choices come back: the
// stored mute and vibration switches are never written, only the sources are
// silenced and the hub's haptics switch is put back as it was, so an app
// killed while the overlay shows starts with the player's settings.
//
// It reports a show and a tap on its store button to analytics and to the
// attribution service; the attributed link the service generates is opened
// only when it is a store link (StoreLinks.h).
//
// Main thread only; the attribution service's link arrives on its worker and
// is handed to the main thread.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/crosspromo/TrovaTypes.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class VideoInterstitial : public Singleton<VideoInterstitial> {
 public:
  static constexpr float k_FirstRequestSeconds = 10;
  static constexpr float k_RetrySeconds = 5;
  static constexpr float k_MaxRetrySeconds = 80;

  // ---- scene
  Engine::Ref<Engine::Animator> anim;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  Engine::Ref<Engine::GameObject> popUp;
  Engine::Ref<Engine::Image> viewScreen;
  Engine::Ref<Engine::Slider> loadingBar;
  Engine::Ref<Engine::Image> imgLoading;
  Engine::Ref<Engine::Image> imgAD;
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> txtTitle;

  std::string screenName;
  Trova::AdDetailsPtr ad_;
  bool isShowFstTime = false;

  template <class S>
  static void Describe(S& s) {
    Singleton<VideoInterstitial>::Describe(s);
    s.Field("anim", &VideoInterstitial::anim);
    s.Field("canvasGroup", &VideoInterstitial::canvasGroup);
    s.Field("videoPlayer", &VideoInterstitial::videoPlayer);
    s.Field("popUp", &VideoInterstitial::popUp);
    s.Field("viewScreen", &VideoInterstitial::viewScreen);
    s.Field("loadingBar", &VideoInterstitial::loadingBar);
    s.Field("imgLoading", &VideoInterstitial::imgLoading);
    s.Field("imgAD", &VideoInterstitial::imgAD);
    s.Field("imgIcon", &VideoInterstitial::imgIcon);
    s.Field("txtTitle", &VideoInterstitial::txtTitle);
    s.Method("CasheVideoInterstitial", &VideoInterstitial::CasheVideoInterstitial);
    s.Method("OpenLink", &VideoInterstitial::OpenLink);
    s.Method("CloseAd", &VideoInterstitial::CloseAd);
  }

  void Start() override;
  void OnDisable() override;

  void CasheVideoInterstitial();
  void OnAdCashed_(const Trova::AdDetailsPtr& ad_);
  void VideoPrepare();
  void ShowVideoInterstitial();
  void OpenLink();
  void onOpenStoreLinkGenerated(const std::string& link);
  void CloseAd();

  // On the screen now.
  bool IsShowing() const { return m_Showing; }
  // The video has played to its end and the end panel is up.
  bool IsEndPanelShown() const;
  // Fallback requests, shows and store-button taps of this run (the runner counts them).
  int showRequests() const { return m_ShowRequests; }
  int shows() const { return m_Shows; }
  int clicks() const { return m_Clicks; }

 private:
  void InitVideoInterstitial(const Trova::AdDetailsPtr& ad);
  Engine::Routine Playing();
  Engine::Routine Progress();
  void OnVideoEnd(Engine::VideoPlayer* player);
  std::string Campaign() const;
  void Silence();
  void GiveBackSoundAndHaptics();
  void SetOverlayVisible(bool visible);

  bool m_Showing = false;
  bool m_HapticsBefore = false;
  bool m_EndSubscribed = false;
  int m_FailuresInARow = 0;
  int m_ShowRequests = 0;
  int m_Shows = 0;
  int m_Clicks = 0;
  Engine::Delegate<Engine::VideoPlayer*> m_EndHook;
};

}  // namespace BrevikSDKSlim
