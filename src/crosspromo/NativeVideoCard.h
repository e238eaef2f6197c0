#pragma once
// The native video card: a small in-page card playing a streamed video of one
// of the makers' other apps, with its title and a store button. Each time it
// is enabled, and after each tap on its store button, it asks the client
// (through the bridge) for a VideoNative creative, rotating through the
// targeted apps; it shows once the video has prepared, plus 0.5 s.
//
// One showing routine at a time: a new creative stops the previous routine,
// disabling the card stops it (the engine stops a disabled component's
// routines), and a video that does not prepare within 10 s of real time (or
// reports an error) is given up, the card staying hidden.
//
// SetNativeVideo only prepares a scene-given video and shows its picture.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/crosspromo/TrovaTypes.h"

namespace BrevikSDKSlim {

class Trova_Ads;

class SetNativeAd : public Engine::MonoBehaviour {
 public:
  static constexpr float k_MaxPrepareSeconds = 10;

  std::string screenName;
  Engine::Ref<Trova_Ads> trova_Ads;
  Trova::AdDetailsPtr ad_;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  Engine::Ref<Engine::Text> productLable;
  Engine::Ref<Engine::GameObject> adHolder;
  Engine::Ref<Engine::Image> viewScreen;
  std::string productLink;

  template <class S>
  static void Describe(S& s) {
    s.Field("videoPlayer", &SetNativeAd::videoPlayer);
    s.Field("productLable", &SetNativeAd::productLable);
    s.Field("adHolder", &SetNativeAd::adHolder);
    s.Field("viewScreen", &SetNativeAd::viewScreen);
    s.Method("OpenLink", &SetNativeAd::OpenLink);
  }

  void OnEnable() override;
  void OnAdCached_(const Trova::AdDetailsPtr& ad);
  void OpenLink();
  void onOpenStoreLinkGenerated(const std::string& link);

  bool IsShown() const;
  int shows() const { return m_Shows; }

 private:
  void CacheNative_Video_Ads();
  void ShowNative_Video_Ads(const Trova::AdDetailsPtr& ad);
  Engine::Routine Showing();
  std::string Campaign() const;

  Engine::Coroutine m_Showing;
  int m_Shows = 0;
};

class SetNativeVideo : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Image> rawImage;
  Engine::Ref<Engine::VideoPlayer> videoplayer;

  template <class S>
  static void Describe(S& s) {
    s.Field("rawImage", &SetNativeVideo::rawImage);
    s.Field("videoplayer", &SetNativeVideo::videoplayer);
  }

  void OnEnable() override;

 private:
  Engine::Routine Preparing();
};

}  // namespace BrevikSDKSlim
