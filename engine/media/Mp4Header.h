#pragma once
// What a headless video player needs of an MP4 file, read from its container
// boxes: ftyp first, then moov with mvhd and the video track
// (trak/mdia/mdhd + hdlr "vide" + minf/stbl/stts and stsz), and an mdat.
//
//   std::string error;
//   if (auto header = Engine::ReadMp4Header(path, error)) use(header->frameCount);
//
// The frame count is the video track's sample count (stts, checked against
// stsz); the duration is that track's (mdhd), else the movie's (mvhd); the
// frame rate is frames / duration. A file that is not an MP4, a box that runs
// past its parent or the end of the file (a truncated download), a missing box
// or a zero duration or frame count gives no header and an error text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Mp4Header {
  double durationSeconds = 0;
  std::uint64_t frameCount = 0;
  double frameRate = 0;
  int width = 0;   // of the video track (tkhd), 0 when not given
  int height = 0;
};

// The whole file in memory.
std::optional<Mp4Header> ParseMp4Header(std::string_view bytes, std::string& error);
// A file on disk: the top-level boxes are walked by their sizes and only the
// movie box (at most 16 MiB) is read.
std::optional<Mp4Header> ReadMp4Header(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
