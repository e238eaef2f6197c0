/*
 * Turns an MP4's nested boxes into duration, frame count, rate and picture size without decoding
 * video. ReadMp4Header walks a file's top level by box size and loads just the moov body, while
 * ParseMp4Header works on bytes in memory; both end in ParseMovieBox. That splits the body with
 * Children and hands trak boxes to ReadTrack until one is a video track. Each Box is a view into
 * the buffer it was cut from, so the buffer must outlive it.
 */
#include "engine/media/Mp4Header.h"

#include <fstream>
#include <vector>

namespace Engine {
namespace {

// Bounds the memory a moov box can claim on reading; a body of exactly 16 MiB still passes.
constexpr std::uint64_t k_MaxMovieBox = 16u << 20;
constexpr int k_MaxTracks = 64;

// Big-endian read; the caller must have checked that four bytes exist from at. The uint8_t step
// stops a byte of 0x80 or more from sign-extending over the higher ones.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
std::uint64_t U64(std::string_view b, std::size_t at) { return (std::uint64_t(U32(b, at)) << 32) | U32(b, at + 4); }

struct Box {
  std::string_view type;
  std::string_view body;
};

// The child boxes of a box body, each checked to lie inside it.
bool Children(std::string_view body, std::vector<Box>& out, std::string& error) {
  out.clear();
  std::size_t at = 0;
  while (at < body.size()) {
    if (body.size() - at < 8) {
      error = "a box header is cut short";
      return false;
    }
    std::uint64_t size = U32(body, at);
    std::size_t header = 8;
    // Size 1 means the real size is the 64-bit number after the type; size 0 means the box runs to
    // the end of its parent.
    if (size == 1) {
      if (body.size() - at < 16) {
        error = "a box header is cut short";
        return false;
      }
      size = U64(body, at + 8);
      header = 16;
    } else if (size == 0) {
      size = body.size() - at;
    }
    // A size below the header's own length is refused too, so at grows by at least 8 each round
    // and the loop ends. Comparing with the bytes left, not with at + size, keeps a huge 64-bit
    // size from overflowing.
    if (size < header || size > body.size() - at) {
      error = "the box \"" + std::string(body.substr(at + 4, 4)) + "\" runs past its end";
      return false;
    }
    out.push_back({body.substr(at + 4, 4), body.substr(at + header, static_cast<std::size_t>(size) - header)});
    at += static_cast<std::size_t>(size);
  }
  return true;
}

const Box* Find(const std::vector<Box>& boxes, std::string_view type) {
  for (const Box& b : boxes)
    if (b.type == type) return &b;
  return nullptr;
}

// timescale and duration of an mvhd or mdhd body.
bool TimeBox(std::string_view body, double& seconds) {
  if (body.size() < 4) return false;
  const int version = std::uint8_t(body[0]);
  std::uint64_t timescale = 0, duration = 0;
  // Version 1 stores both dates and the duration in 64 bits, which moves the timescale from offset
  // 12 to 20.
  if (version == 1) {
    if (body.size() < 32) return false;
    timescale = U32(body, 20);
    duration = U64(body, 24);
  } else {
    if (body.size() < 20) return false;
    timescale = U32(body, 12);
    duration = U32(body, 16);
  }
  if (timescale == 0) return false;
  seconds = static_cast<double>(duration) / static_cast<double>(timescale);
  return true;
}

struct Track {
  bool video = false;
  double seconds = 0;
  std::uint64_t sttsSamples = 0;
  // Empty when there is no usable stsz, which skips the cross-check; a stored 0 is still compared.
  std::optional<std::uint64_t> stszSamples;
  int width = 0, height = 0;
};

bool ReadTrack(std::string_view trak, Track& track, std::string& error) {
  std::vector<Box> boxes, mdia, minf, stbl;
  if (!Children(trak, boxes, error)) return false;
  if (const Box* tkhd = Find(boxes, "tkhd"); tkhd != nullptr && tkhd->body.size() >= 4) {
    // Three fields ahead of the size grow from 4 to 8 bytes in version 1, hence the 12 bytes
    // between the offsets. Width and height are 16.16 fixed point and the shift keeps whole
    // pixels: 0x07800000 gives 1920.
    const std::size_t at = std::uint8_t(tkhd->body[0]) == 1 ? 88 : 76;
    if (tkhd->body.size() >= at + 8) {
      track.width = static_cast<int>(U32(tkhd->body, at) >> 16);
      track.height = static_cast<int>(U32(tkhd->body, at + 4) >> 16);
    }
  }
  const Box* mdiaBox = Find(boxes, "mdia");
  if (mdiaBox == nullptr) return true;  // not a media track
  if (!Children(mdiaBox->body, mdia, error)) return false;
  const Box* hdlr = Find(mdia, "hdlr");
  // The handler type follows 8 bytes of version, flags and a reserved field. Another kind of track
  // returns success with video false, so ParseMovieBox goes on to the next.
  track.video = hdlr != nullptr && hdlr->body.size() >= 12 && hdlr->body.substr(8, 4) == "vide";
  if (!track.video) return true;
  const Box* mdhd = Find(mdia, "mdhd");
  if (mdhd == nullptr || !TimeBox(mdhd->body, track.seconds)) {
    error = "the video track has no readable mdhd box";
    return false;
  }
  const Box* minfBox = Find(mdia, "minf");
  if (minfBox == nullptr || !Children(minfBox->body, minf, error)) {
    if (error.empty()) error = "the video track has no minf box";
    return false;
  }
  const Box* stblBox = Find(minf, "stbl");
  if (stblBox == nullptr || !Children(stblBox->body, stbl, error)) {
    if (error.empty()) error = "the video track has no sample table";
    return false;
  }
  const Box* stts = Find(stbl, "stts");
  if (stts == nullptr || stts->body.size() < 8) {
    error = "the video track has no stts box";
    return false;
  }
  const std::uint32_t entries = U32(stts->body, 4);
  // Dividing the bytes present avoids entries * 8, which could wrap in 32 bits. Passing this check
  // keeps the reads in the loop below inside the body.
  if ((stts->body.size() - 8) / 8 < entries) {
    error = "the stts box lists more entries than it holds";
    return false;
  }
  // An entry is a run of samples and the duration of each; the runs alone are summed, so (100,
  // 512) and (20, 1024) give 120.
  for (std::uint32_t i = 0; i < entries; ++i) track.sttsSamples += U32(stts->body, 8 + std::size_t{i} * 8);
  if (const Box* stsz = Find(stbl, "stsz"); stsz != nullptr && stsz->body.size() >= 12)
    track.stszSamples = U32(stsz->body, 8);
  return true;
}

std::optional<Mp4Header> ParseMovieBox(std::string_view moov, std::string& error) {
  std::vector<Box> boxes;
  if (!Children(moov, boxes, error)) return std::nullopt;
  const Box* mvhd = Find(boxes, "mvhd");
  double movieSeconds = 0;
  if (mvhd == nullptr || !TimeBox(mvhd->body, movieSeconds)) {
    error = "the movie has no readable mvhd box";
    return std::nullopt;
  }
  int tracks = 0;
  for (const Box& b : boxes) {
    if (b.type != "trak") continue;
    // Tracks of every kind count, so a video track after the 64th is not found and the movie is
    // reported as having none.
    if (++tracks > k_MaxTracks) break;
    Track track;
    if (!ReadTrack(b.body, track, error)) return std::nullopt;
    if (!track.video) continue;
    if (track.stszSamples && *track.stszSamples != track.sttsSamples) {
      error = "the video track's sample tables disagree (stts " + std::to_string(track.sttsSamples) + ", stsz " +
              std::to_string(*track.stszSamples) + ")";
      return std::nullopt;
    }
    Mp4Header header;
    // A track duration of 0 falls back to the movie's. With 300 samples over 10 seconds the rate
    // below is 30.
    header.durationSeconds = track.seconds > 0 ? track.seconds : movieSeconds;
    header.frameCount = track.sttsSamples;
    header.width = track.width;
    header.height = track.height;
    if (header.frameCount == 0 || !(header.durationSeconds > 0)) {
      error = "the video track has no frames or no duration";
      return std::nullopt;
    }
    header.frameRate = static_cast<double>(header.frameCount) / header.durationSeconds;
    return header;
  }
  error = "the movie has no video track";
  return std::nullopt;
}

}  // namespace

std::optional<Mp4Header> ParseMp4Header(std::string_view bytes, std::string& error) {
  std::vector<Box> top;
  if (bytes.size() < 8 || bytes.substr(4, 4) != "ftyp") {
    error = "not an MP4 file (no ftyp box first)";
    return std::nullopt;
  }
  if (!Children(bytes, top, error)) return std::nullopt;
  const Box* moov = Find(top, "moov");
  // Only the presence of mdat matters; its content is not looked at.
  if (moov == nullptr || Find(top, "mdat") == nullptr) {
    error = moov == nullptr ? "the file has no moov box" : "the file has no mdat box";
    return std::nullopt;
  }
  return ParseMovieBox(moov->body, error);
}

std::optional<Mp4Header> ReadMp4Header(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
  std::uint64_t at = 0;
  std::string moov;
  bool sawFtyp = false, sawMoov = false, sawMdat = false;
  while (at < fileSize) {
    char head[16];
    if (fileSize - at < 8) {
      error = "a box header is cut short";
      return std::nullopt;
    }
    // Seeking by box size skips the bodies, so even a large mdat costs one header read.
    in.seekg(static_cast<std::streamoff>(at));
    in.read(head, 8);
    const std::string_view h(head, 8);
    std::uint64_t size = U32(h, 0);
    std::uint64_t header = 8;
    if (size == 1) {
      if (fileSize - at < 16) {
        error = "a box header is cut short";
        return std::nullopt;
      }
      in.read(head + 8, 8);
      size = U64(std::string_view(head, 16), 8);
      header = 16;
    } else if (size == 0) {
      size = fileSize - at;
    }
    const std::string type(head + 4, 4);
    if (at == 0 && type != "ftyp") {
      error = "not an MP4 file (no ftyp box first)";
      return std::nullopt;
    }
    // Catches a file cut off inside a box: one at 1000 claiming 5000 bytes in a 4000-byte file has
    // 3000 left. It must come before size - header below, which would wrap for a size under the
    // header's.
    if (size < header || size > fileSize - at) {
      error = "the box \"" + type + "\" runs past the end of the file";
      return std::nullopt;
    }
    sawFtyp = sawFtyp || type == "ftyp";
    sawMdat = sawMdat || type == "mdat";
    if (type == "moov" && !sawMoov) {
      if (size - header > k_MaxMovieBox) {
        error = "the moov box is larger than 16 MiB";
        return std::nullopt;
      }
      moov.resize(static_cast<std::size_t>(size - header));
      in.seekg(static_cast<std::streamoff>(at + header));
      in.read(moov.data(), static_cast<std::streamsize>(moov.size()));
      if (!in) {
        error = "cannot read the moov box";
        return std::nullopt;
      }
      sawMoov = true;
    }
    at += size;
  }
  // Only an empty file gets here without ftyp, as the loop refuses any other first box.
  if (!sawFtyp) {
    error = "not an MP4 file (no ftyp box first)";
    return std::nullopt;
  }
  if (!sawMoov || !sawMdat) {
    error = !sawMoov ? "the file has no moov box" : "the file has no mdat box";
    return std::nullopt;
  }
  return ParseMovieBox(moov, error);
}

}  // namespace Engine
