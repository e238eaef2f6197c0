#pragma once
// BZip2 compression of byte arrays behind a length prefix.
//
// The compressed form is the int length of the original data (4 bytes,
// little-endian) followed by one BZip2 stream of the data (block size 900k).
// Decompression checks everything it is given: the stored length must be
// within the output bound, the stream must be whole (its checksums right and
// its end marker present), decode to exactly the stored length and be followed
// by nothing. Output memory grows with what the stream actually yields, so a
// large stored length in a small input costs nothing before it is found out.
#include <cstddef>
#include <string>
#include <string_view>

#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim {

class CompressionExtensions {
 public:
  CompressionExtensions() = delete;

  // The most bytes DecompressBytes gives by default (64 MiB); a stored length
  // above the bound is an error before any output is made.
  static constexpr std::size_t k_MaxDecompressedBytes = std::size_t{64} << 20;

  // No data gives no data; otherwise the compressed form above.
  static Bytes CompressBytes(ByteView data);
  // No data gives no data; otherwise the original bytes. Throws
  // SerializationError for data shorter than the length prefix, a negative or
  // out-of-bound length, a corrupt or cut-off stream, a stream that decodes to
  // fewer or more bytes than stored, or bytes after the stream.
  static Bytes DecompressBytes(ByteView data, std::size_t maxBytes = k_MaxDecompressedBytes);

  // The same combined with the text conversions of the engine extensions (text
  // becomes bytes as UTF-8 behind the byte-order mark EF BB BF before
  // compressing or decompressing; bytes become text after, a leading mark
  // dropped). Note what that order means: compressed bytes taken as text and
  // turned back into bytes gain the mark in front of the length prefix, so
  // DecompressString(CompressString(s)) and DecompressBytesFromString of such
  // text are errors; the byte forms round-trip
  // (DecompressStringFromBytes(CompressStringToBytes(s)) == s).
  static std::string CompressBytesToString(ByteView data);
  static std::string CompressString(std::string_view sBuffer);
  static Bytes CompressStringToBytes(std::string_view sBuffer);
  static Bytes DecompressBytesFromString(std::string_view data);
  static std::string DecompressStringFromBytes(ByteView sBuffer);
  static std::string DecompressString(std::string_view sBuffer);
};

}  // namespace BrevikSDKSlim
