/*
 * Takes a source from preparing to prepared to playing, driven by Update. Prepare reads a local
 * file at once or starts a download that Update later hands to ReadHeader. Success there only sets
 * m_AnnouncePrepared; a later Update turns it into m_Prepared and the event. Advance relies on
 * m_Header, which holds because m_Playing is set only on a prepared player and Reset clears both.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>
#include <system_error>
#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

bool IsAddress(const std::string& url) { return url.find("://") != std::string::npos; }

}  // namespace

VideoPlayer::~VideoPlayer() {
  // Set only for downloads, so a source given as a plain path is not deleted.
  if (!m_DownloadFile.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_DownloadFile, ec);
  }
}

void VideoPlayer::setUrl(const std::string& url) {
  if (url == m_Url) return;
  m_Url = url;
  Reset();
}

void VideoPlayer::Reset() {
  // Lets Update notice a source changed inside a prepareCompleted handler.
  ++m_Generation;
  m_Download.reset();
  m_Header.reset();
  m_Preparing = m_Prepared = m_AnnouncePrepared = m_PlayWhenPrepared = m_Playing = false;
  m_Frame = 0;
  m_Time = 0;
  m_Error.clear();
}

void VideoPlayer::Prepare() {
  if (m_Preparing) return;
  if (m_Prepared) {
    // Told again, so a caller that waits for the event after asking gets it.
    m_AnnouncePrepared = true;
    return;
  }
  m_Error.clear();
  if (m_Url.empty()) {
    Fail("no video source is set");
    return;
  }
  m_Preparing = true;
  if (!IsAddress(m_Url)) {
    ReadHeader(m_Url);
    return;
  }
  // The process and instance ids keep players from sharing a file; later downloads reuse the path.
  if (m_DownloadFile.empty())
    m_DownloadFile = std::filesystem::temp_directory_path() /
                     ("snug-video-" + std::to_string(::getpid()) + "-" + std::to_string(GetInstanceID()) + ".mp4");
  m_Download = HttpClient::Current().GetFile(m_Url, m_DownloadFile);
}

void VideoPlayer::ReadHeader(const std::filesystem::path& file) {
  std::string why;
  m_Header = ReadMp4Header(file, why);
  if (!m_Header) {
    Fail(m_Url + ": " + why);
    return;
  }
  m_Texture = std::make_shared<Texture2D>();
  m_Texture->width = m_Header->width;
  m_Texture->height = m_Header->height;
  m_Texture->name = m_Url;
  // Announced in the next Update, as a device reports a prepared source later.
  m_AnnouncePrepared = true;
}

void VideoPlayer::Fail(const std::string& why) {
  // Cleared before the event, so a handler that calls Prepare again is not turned away by
  // m_Preparing.
  m_Preparing = false;
  m_Prepared = false;
  m_PlayWhenPrepared = false;
  m_Header.reset();
  m_Error = why;
  Logger::Default().LogWarning("VideoPlayer: " + why);
  errorReceived.Raise(this, m_Error);
}

void VideoPlayer::Play() {
  if (!m_Prepared) {
    // Set before Prepare, which may fail at once: Fail then clears it and no play request lingers.
    m_PlayWhenPrepared = true;
    Prepare();
    return;
  }
  if (m_Playing) return;
  m_Playing = true;
}

void VideoPlayer::Stop() {
  m_Playing = false;
  m_PlayWhenPrepared = false;
  m_Frame = 0;
  m_Time = 0;
}

void VideoPlayer::ReleaseTargetTexture() {
  if (m_Texture) m_Texture->pixels.clear();
}

void VideoPlayer::Start() {
  if (m_PlayOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { m_Download.reset(); }

void VideoPlayer::Update() {
  if (m_Download && m_Download->isDone()) {
    // Moved out first, so a handler run by Fail can start a new download in m_Download.
    const HttpRequestPtr done = std::move(m_Download);
    if (done->result() != HttpResult::Success) Fail(m_Url + ": " + done->error());
    else ReadHeader(m_DownloadFile);
    return;  // prepared, if at all, in the next Update
  }
  if (m_AnnouncePrepared) {
    const std::uint64_t generation = m_Generation;
    m_AnnouncePrepared = false;
    m_Preparing = false;
    m_Prepared = true;
    prepareCompleted.Raise(this);
    // The handler may also have called Play for the new source; acting on that flag now would play
    // without a header.
    if (generation != m_Generation) return;  // a handler changed the source
    if (m_PlayWhenPrepared) {
      m_PlayWhenPrepared = false;
      m_Playing = true;
    }
    return;
  }
  if (m_Playing) Advance(Time::deltaTime());
}

void VideoPlayer::Advance(double seconds) {
  const double fps = m_Header->frameRate;
  const auto count = static_cast<std::int64_t>(m_Header->frameCount);
  if (m_SkipOnDrop) {
    m_Time += seconds;
    m_Frame = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(m_Time * fps + 1e-9)), count);
  } else {
    // Every frame is shown: the position moves at most one frame per step.
    const double target = m_Time + seconds;
    // At 10 fps from frame 0, a 0.35 s step reaches 3.5 but shows frame 1, and the time is held at
    // 0.2, that frame's end. The 1e-9 absorbs rounding just below a whole frame.
    if (static_cast<std::int64_t>(std::floor(target * fps + 1e-9)) > m_Frame) ++m_Frame;
    m_Time = std::min(target, static_cast<double>(m_Frame + 1) / fps);
  }
  if (m_Frame < count) return;
  // The clip's end: told once; a looping player starts over.
  if (m_Looping) {
    m_Frame = 0;
    m_Time = 0;
  } else {
    m_Frame = count - 1;
    m_Time = m_Header->durationSeconds;
    m_Playing = false;
  }
  // Raised last, so a handler sees the settled state and its own Stop or setUrl is not
  // overwritten.
  loopPointReached.Raise(this);
}

}  // namespace Engine
