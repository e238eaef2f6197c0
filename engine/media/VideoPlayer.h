#pragma once
// A video player. Nothing is drawn: the player reads the duration and frame
// rate of its source from the MP4 container header (Mp4Header.h) and then
// keeps a play position that advances with the game's time, frame by frame.
//
//   player->setUrl("file:///…/Clip.mp4");     // or a path, or an http(s):// address
//   player->prepareCompleted += handler;      // once the header is read
//   player->Prepare();
//   …
//   player->Play();                           // from the start; loopPointReached at the end
//
// Prepare reads a local file at once and downloads an address (file:// and
// http(s)://) through the runtime's HttpClient into a temporary file; either
// way isPrepared() turns true, and prepareCompleted is raised, in a later
// Update. A source that is missing, fails to download or is not a valid MP4
// (a truncated file included) never prepares: errorReceived is raised with the
// reason and lastError() keeps it. A new url unprepares; Prepare on a prepared
// player raises prepareCompleted again in the next Update.
//
// Play on an unprepared player prepares and plays once prepared. While
// playing, the position advances by the frame's deltaTime; with skipOnDrop
// (the default) the frame shown is the one the clock has reached, frames in
// between skipped; without it the player shows every frame, at most one per
// engine frame, and so falls behind a slow clock. At the last frame's end
// loopPointReached is raised; a looping player starts over, another stops
// there (isPlaying false). Stop goes back to frame 0 and stops.
//
// targetTexture() is the picture the player draws into: a texture of the
// video's size (no pixels on this platform), made on preparing;
// ReleaseTargetTexture drops what it holds, as a device frees it.
//
// Scene data:
//   {"type": "VideoPlayer", "url": "", "isLooping": false, "skipOnDrop": true, "playOnAwake": false}
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/http/HttpClient.h"
#include "engine/media/Mp4Header.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class VideoPlayer : public MonoBehaviour {
 public:
  ~VideoPlayer() override;

  template <class S>
  static void Describe(S& s) {
    s.Field("url", &VideoPlayer::m_Url);
    s.Field("isLooping", &VideoPlayer::m_Looping);
    s.Field("skipOnDrop", &VideoPlayer::m_SkipOnDrop);
    s.Field("playOnAwake", &VideoPlayer::m_PlayOnAwake);
  }

  const std::string& url() const { return m_Url; }
  void setUrl(const std::string& url);
  bool isLooping() const { return m_Looping; }
  void setIsLooping(bool looping) { m_Looping = looping; }
  bool skipOnDrop() const { return m_SkipOnDrop; }
  void setSkipOnDrop(bool skip) { m_SkipOnDrop = skip; }

  void Prepare();
  bool isPrepared() const { return m_Prepared; }
  void Play();
  void Stop();
  bool isPlaying() const { return m_Playing; }

  // The frame shown (0-based; 0 before playing), the video's frame count (0
  // until prepared), its frame rate and length in seconds, and the position.
  std::int64_t frame() const { return m_Frame; }
  std::uint64_t frameCount() const { return m_Header ? m_Header->frameCount : 0; }
  double frameRate() const { return m_Header ? m_Header->frameRate : 0; }
  double length() const { return m_Header ? m_Header->durationSeconds : 0; }
  double time() const { return m_Time; }
  const std::string& lastError() const { return m_Error; }

  const std::shared_ptr<Texture2D>& targetTexture() const { return m_Texture; }
  void ReleaseTargetTexture();

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fail(const std::string& why);
  void ReadHeader(const std::filesystem::path& file);
  void Advance(double seconds);
  void Reset();

  std::string m_Url;
  bool m_Looping = false;
  bool m_SkipOnDrop = true;
  bool m_PlayOnAwake = false;

  std::optional<Mp4Header> m_Header;
  std::shared_ptr<Texture2D> m_Texture;
  HttpRequestPtr m_Download;
  std::filesystem::path m_DownloadFile;
  std::string m_Error;
  bool m_Preparing = false;
  bool m_Prepared = false;
  bool m_AnnouncePrepared = false;
  bool m_PlayWhenPrepared = false;
  bool m_Playing = false;
  std::int64_t m_Frame = 0;
  double m_Time = 0;
  std::uint64_t m_Generation = 0;  // a new url or Stop disowns a running download
};

}  // namespace Engine
