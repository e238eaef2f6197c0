/*
 * Packs bytes into a BZip2 stream behind a 4-byte length and unpacks them again, with text
 * variants layered on the two byte functions. Compression works in one call on a buffer sized for
 * the worst case. Decompression runs a loop that grows its output step by step and checks the
 * stream against the stored length. Running out of memory surfaces as std::bad_alloc, while bad
 * data is a SerializationError. Empty input gives empty output in both directions and does not
 * reach the library.
 */
#include "src/foundation/SerializationCompression.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>

namespace BrevikSDKSlim {

namespace {

constexpr int k_BlockSize100k = 9;
constexpr std::size_t k_FirstOutputChunk = std::size_t{64} << 10;

// Text to bytes and back as the engine extensions define them: UTF-8 behind a
// byte-order mark, and the mark dropped on the way back. Kept here so that the
// compression helpers stand alone; they are the same two conversions.
constexpr std::uint8_t k_Bom[] = {0xEF, 0xBB, 0xBF};

Bytes TextToBytes(std::string_view text) {
  // Empty text gets no mark, so it stays empty through compression instead of becoming a
  // three-byte record.
  if (text.empty()) return {};
  Bytes out(std::begin(k_Bom), std::end(k_Bom));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

std::string BytesToText(ByteView bytes) {
  // The size test comes first because std::equal reads three bytes from the input. Only one
  // leading mark is dropped.
  if (bytes.size() >= 3 && std::equal(std::begin(k_Bom), std::end(k_Bom), bytes.begin())) bytes = bytes.subspan(3);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

const char* BzipText(int code) {
  switch (code) {
    case BZ_DATA_ERROR: return "the stream is corrupt (checksum or block data)";
    case BZ_DATA_ERROR_MAGIC: return "no BZip2 stream after the length";
    case BZ_MEM_ERROR: return "out of memory";
    case BZ_PARAM_ERROR: return "bad parameters";
    case BZ_CONFIG_ERROR: return "the BZip2 library is misconfigured";
    default: return "unexpected BZip2 status";
  }
}

[[noreturn]] void Fail(const std::string& why) { throw SerializationError("compressed data: " + why); }

// Ends the decompressor on every way out.
struct Decompressor {
  bz_stream stream{};
  // When this throws, the destructor does not run, so BZ2_bzDecompressEnd is called only after a
  // successful init.
  Decompressor() {
    const int rc = BZ2_bzDecompressInit(&stream, 0, 0);
    if (rc == BZ_MEM_ERROR) throw std::bad_alloc();
    if (rc != BZ_OK) Fail(BzipText(rc));
  }
  ~Decompressor() { BZ2_bzDecompressEnd(&stream); }
  // The library ties its internal state to the address of this bz_stream, so the object must stay
  // in place.
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

}  // namespace

Bytes CompressionExtensions::CompressBytes(ByteView data) {
  if (data.empty()) return {};
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SerializationError("data too long for the compressed form's length prefix");
  // The worst case of the format: 1% more than the input plus 600 bytes.
  const std::size_t bound = data.size() + data.size() / 100 + 600;
  if (bound > UINT_MAX) throw SerializationError("data too long to compress in one piece");
  Bytes out(4 + bound);
  const auto n = static_cast<std::uint32_t>(data.size());
  // Shifting the value makes the byte order independent of the machine: a length of 300 is stored
  // as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  // Goes in as the room available after the prefix and comes back as the size of the stream, which
  // the final resize uses to trim the buffer.
  auto written = static_cast<unsigned int>(bound);
  const int rc = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data() + 4), &written,
                                          const_cast<char*>(reinterpret_cast<const char*>(data.data())),
                                          static_cast<unsigned int>(data.size()), k_BlockSize100k, 0, 0);
  if (rc == BZ_MEM_ERROR) throw std::bad_alloc();
  if (rc != BZ_OK) throw SerializationError(std::string("compression failed: ") + BzipText(rc));
  out.resize(4 + written);
  return out;
}

Bytes CompressionExtensions::DecompressBytes(ByteView data, std::size_t maxBytes) {
  if (data.empty()) return {};
  if (data.size() < 4) Fail("shorter than its 4-byte length");
  // Bytes are joined as unsigned, so shifting into the top bit is well defined; FF FF FF FF then
  // becomes -1 and is refused below.
  const auto stored = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0]) |
                                                static_cast<std::uint32_t>(data[1]) << 8 |
                                                static_cast<std::uint32_t>(data[2]) << 16 |
                                                static_cast<std::uint32_t>(data[3]) << 24);
  if (stored < 0) Fail("negative stored length " + std::to_string(stored));
  const auto expected = static_cast<std::size_t>(stored);
  if (expected > maxBytes)
    Fail("stored length " + std::to_string(expected) + " is over the bound of " + std::to_string(maxBytes) + " bytes");
  const ByteView input = data.subspan(4);
  if (input.size() > UINT_MAX) Fail("too long to decompress in one piece");

  Decompressor d;
  d.stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  d.stream.avail_in = static_cast<unsigned int>(input.size());

  Bytes out(std::min(expected, k_FirstOutputChunk));
  std::size_t produced = 0;
  for (;;) {
    // Room for more output; once the stored length is reached, a one-byte
    // probe tells a stream that ends there from one that goes on.
    char probe = 0;
    // True at once for a stored length of 0, where the output starts out empty.
    const bool probing = produced == out.size() && out.size() == expected;
    // Doubles up to the stored length: for 200000 bytes the sizes are 65536, 131072 and 200000.
    if (produced == out.size() && !probing) out.resize(std::min(expected, out.size() * 2));
    if (probing) {
      d.stream.next_out = &probe;
      d.stream.avail_out = 1;
    } else {
      d.stream.next_out = reinterpret_cast<char*>(out.data() + produced);
      d.stream.avail_out = static_cast<unsigned int>(std::min<std::size_t>(out.size() - produced, UINT_MAX));
    }
    const unsigned int room = d.stream.avail_out;
    const int rc = BZ2_bzDecompress(&d.stream);
    const unsigned int made = room - d.stream.avail_out;
    if (probing && made > 0) Fail("the stream holds more than the stored length of " + std::to_string(expected));
    produced += made;
    if (rc == BZ_STREAM_END) break;
    if (rc == BZ_MEM_ERROR) throw std::bad_alloc();
    if (rc != BZ_OK) Fail(BzipText(rc));
    // Free output room with no input left means the decoder is waiting for bytes that do not
    // exist, and without this test the loop would not end. A full output buffer is no such sign,
    // since the decoder may still hold data for the next turn.
    if (d.stream.avail_in == 0 && d.stream.avail_out > 0)
      Fail("the stream is cut off after " + std::to_string(produced) + " of " + std::to_string(expected) + " bytes");
  }
  if (produced != expected)
    Fail("the stream ends after " + std::to_string(produced) + " of the stored " + std::to_string(expected) + " bytes");
  // The decoder stops at its end marker, so unread input here lies beyond the stream.
  if (d.stream.avail_in != 0) Fail(std::to_string(d.stream.avail_in) + " bytes follow the stream");
  return out;
}

std::string CompressionExtensions::CompressBytesToString(ByteView data) { return BytesToText(CompressBytes(data)); }

std::string CompressionExtensions::CompressString(std::string_view sBuffer) {
  return BytesToText(CompressBytes(TextToBytes(sBuffer)));
}

// The stored length counts the mark too: "ab" is compressed as five bytes.
Bytes CompressionExtensions::CompressStringToBytes(std::string_view sBuffer) {
  return CompressBytes(TextToBytes(sBuffer));
}

Bytes CompressionExtensions::DecompressBytesFromString(std::string_view data) {
  return DecompressBytes(TextToBytes(data));
}

// Uses the default output bound, which the mark's three bytes also count towards.
std::string CompressionExtensions::DecompressStringFromBytes(ByteView sBuffer) {
  return BytesToText(DecompressBytes(sBuffer));
}

std::string CompressionExtensions::DecompressString(std::string_view sBuffer) {
  return BytesToText(DecompressBytes(TextToBytes(sBuffer)));
}

}  // namespace BrevikSDKSlim
