#pragma once
// The more-games panel: a full-screen page with a row of tiles, one per ready
// more-games creative of the cross-promotion client, playing the selected
// tile's video in one shared view; when a video ends the next tile with a
// creative plays (after the last, the first), and the store button opens the
// selected app's store page through the attribution service.
//
// MG_Manager owns the panel and its shared widgets; MoreGame is one tile. The
// engine copies no scene objects, so the manager builds its adsLimit tiles
// under adsPanel itself: each an object named by its position with an "Icon"
// image and a "Select" highlight. A tile without a creative polls the client
// every 0.05 s of real time (one routine per tile, ended when it gets one or
// its object goes inactive); such a tile is never selected or played.
//
// Show_MoreGameAd opens the panel on every moreGameMinimumLevel-th call that
// finds internet access and a ready tile. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/crosspromo/TrovaTypes.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class MG_Manager;

class MoreGame : public Engine::MonoBehaviour {
 public:
  int index = 0;
  bool isSelected = false;
  bool isWatched = false;
  Engine::Ref<Engine::Image> productIcon;
  Engine::Ref<Engine::GameObject> select;
  Engine::Ref<Engine::Image> viewScreen;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  Trova::AdDetailsPtr ad_data;
  std::string screenName;

  void Init();
  void ShowAd();
  void SelectAd();
  void DisableAd();
  void NextAD(Engine::VideoPlayer* player);
  void OpenLink();
  void OnButtonPress();
  void onOpenStoreLinkGenerated(const std::string& link);

 private:
  Engine::Routine Polling();
  Engine::Routine ProgressRoutine();
  void VideoPrepare();
  void OnPrepared(Engine::VideoPlayer* player);
  void Unsubscribe();
  std::string Action() const;

  Engine::Coroutine m_Polling;
  Engine::Delegate<Engine::VideoPlayer*> m_PreparedHook;
  Engine::Delegate<Engine::VideoPlayer*> m_EndHook;
};

class MG_Manager : public Singleton<MG_Manager> {
 public:
  Engine::Ref<Engine::Image> rawImage;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  Engine::Ref<Engine::Animator> anim;
  Engine::Ref<Engine::Image> imgLoading;
  Engine::Ref<Engine::Slider> loadingBar;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  int adsLimit = 3;
  Engine::Ref<Engine::GameObject> adsPanel;
  std::vector<Engine::Ref<MoreGame>> moreGames;
  int moreGameMinimumLevel = 1;
  bool iscashed = false;
  int currentLevel = 0;
  int preIndex = 0;
  bool isInitBefore = false;

  template <class S>
  static void Describe(S& s) {
    Singleton<MG_Manager>::Describe(s);
    s.Field("rawImage", &MG_Manager::rawImage);
    s.Field("videoPlayer", &MG_Manager::videoPlayer);
    s.Field("anim", &MG_Manager::anim);
    s.Field("imgLoading", &MG_Manager::imgLoading);
    s.Field("loadingBar", &MG_Manager::loadingBar);
    s.Field("canvasGroup", &MG_Manager::canvasGroup);
    s.Field("adsLimit", &MG_Manager::adsLimit);
    s.Field("adsPanel", &MG_Manager::adsPanel);
    s.Field("moreGameMinimumLevel", &MG_Manager::moreGameMinimumLevel);
    s.Method("InitMG_Ads", &MG_Manager::InitMG_Ads);
    s.Method("Show_MoreGameAd", &MG_Manager::Show_MoreGameAd);
    s.Method("OpenUrl", &MG_Manager::OpenUrl);
    s.Method("CloseAd", &MG_Manager::CloseAd);
  }

  // The tiles are made (and start polling) when the panel starts.
  void Start() override;

  void InitMG_Ads();
  void Show_MoreGameAd();
  void SelectAd(int index);
  void NextAD(int index);
  void OpenUrl();
  void CloseAd();

  bool IsOpen() const { return m_Open; }
  MoreGame* Tile(int index) const;

 private:
  static constexpr int k_MaxTiles = 16;
  bool m_Open = false;
};

}  // namespace BrevikSDKSlim
