// BZip2 compression behind a length prefix, and Base64 text. Decompression
// must never hand back silently damaged data: a cut-off, corrupt or
// mislabelled stream is an error, and the stored length is bounded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/SerializationBase64.h"
#include "src/foundation/SerializationCompression.h"

namespace {

using namespace BrevikSDKSlim;
using C = CompressionExtensions;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Bytes that compress (repeats) with a stretch that does not (a mixing sequence).
Bytes Sample(std::size_t size) {
  // The output depends on `size` alone, so two calls with the same size give equal data;
  // OutputBoundIsChecked relies on that. In each thousand bytes the first 500 cycle through 0 to 6
  // and the rest come from the mixing sequence, whose unsigned arithmetic wraps by definition.
  Bytes out(size);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = i % 1000 < 500 ? static_cast<std::uint8_t>(i % 7) : static_cast<std::uint8_t>(x >> 24);
  }
  return out;
}

// Overwrites the length prefix, low byte first, and leaves the stream alone: 5001 is 0x1389 and
// becomes 89 13 00 00. The data must already hold at least four bytes.
void SetStoredLength(Bytes& compressed, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) compressed[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
}

// ------------------------------------------------------------ compression

TEST(CompressionTest, RoundTripsAcrossOutputGrowthSteps) {
  // Sizes around the decompressor's first output chunk (64 KiB) and its doublings.
  for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, std::size_t{300'000}}) {
    const Bytes data = Sample(size);
    const Bytes compressed = C::CompressBytes(data);
    // An ASSERT, since the next line indexes the first four bytes and must not run on a shorter
    // result.
    ASSERT_GE(compressed.size(), 4u);
    EXPECT_EQ(compressed[0] | compressed[1] << 8 | compressed[2] << 16 | compressed[3] << 24, static_cast<int>(size));
    EXPECT_EQ(C::DecompressBytes(compressed), data) << size;
  }
}

// Empty input yields no length prefix at all, and empty data is accepted on the way back, unlike
// one to three bytes, which are too short to hold the length.
TEST(CompressionTest, NoDataStaysNoData) {
  EXPECT_TRUE(C::CompressBytes({}).empty());
  EXPECT_TRUE(C::DecompressBytes({}).empty());
}

struct DamageCase {
  const char* name;
  // Takes its argument by value, so each row damages its own copy and `good` stays intact for the
  // next.
  std::function<Bytes(Bytes)> damage;
};

TEST(CompressionTest, DamagedDataIsAnErrorNeverZeroFilled) {
  const Bytes good = C::CompressBytes(Sample(5000));
  // A constant, so the lambdas below read it without capturing it.
  constexpr auto n = static_cast<std::uint32_t>(5000);
  // Each lambda uses the comma operator to make its change and then return b. Bytes 0 to 3 are the
  // stored length and byte 4 starts the stream, so the rows damage one or the other. Lengths 5001
  // and 4999 both fail because the stream must yield exactly the stored count. BZip2 ends with a
  // 48-bit marker and a 32-bit checksum, 80 bits together, which is why one row cuts ten bytes.
  const std::vector<DamageCase> cases = {
      {"shorter than the length", [](Bytes) { return Bytes{1, 2, 3}; }},
      {"negative stored length", [](Bytes b) { return SetStoredLength(b, 0x80000000u), b; }},
      {"stored length over the bound", [](Bytes b) { return SetStoredLength(b, 0x7FFFFFFFu), b; }},
      {"stored length one more than the stream holds", [](Bytes b) { return SetStoredLength(b, n + 1), b; }},
      {"stored length far more than the stream holds", [](Bytes b) { return SetStoredLength(b, 60u << 20), b; }},
      {"stored length one less than the stream holds", [](Bytes b) { return SetStoredLength(b, n - 1), b; }},
      {"stream cut by one byte", [](Bytes b) { return b.resize(b.size() - 1), b; }},
      {"stream cut by its end marker", [](Bytes b) { return b.resize(b.size() - 10), b; }},
      {"stream cut in half", [](Bytes b) { return b.resize(4 + (b.size() - 4) / 2), b; }},
      {"only the length", [](Bytes b) { return b.resize(4), b; }},
      {"byte flipped inside the block", [](Bytes b) { return b[b.size() / 2] ^= 0x10, b; }},
      {"not a BZip2 stream", [](Bytes b) { return b[4] = 'X', b; }},
      {"bytes after the stream", [](Bytes b) { return b.push_back(0), b; }},
  };
  for (const DamageCase& c : cases) EXPECT_THROW(C::DecompressBytes(c.damage(good)), SerializationError) << c.name;
}

TEST(CompressionTest, OutputBoundIsChecked) {
  const Bytes compressed = C::CompressBytes(Sample(1000));
  // The bound applies to the uncompressed size and is inclusive: 999 refuses these 1000 bytes,
  // 1000 lets them through.
  EXPECT_THROW(C::DecompressBytes(compressed, 999), SerializationError);
  EXPECT_EQ(C::DecompressBytes(compressed, 1000), Sample(1000));
}

TEST(CompressionTest, TextFormsAddTheByteOrderMarkBeforeCompressing) {
  const std::string text = "h\xC3\xA9llo";
  // Three mark bytes and six text bytes. Only the string form of decompression takes the mark off
  // again; DecompressBytes returns all nine.
  const Bytes marked = Text("\xEF\xBB\xBF" + text);
  EXPECT_EQ(C::CompressStringToBytes(text), C::CompressBytes(marked));
  EXPECT_EQ(C::DecompressStringFromBytes(C::CompressStringToBytes(text)), text);
  EXPECT_EQ(C::DecompressBytes(C::CompressStringToBytes(text)), marked);
  const Bytes compressed = C::CompressBytes(Text("abc"));
  // The string holds the raw compressed bytes one for one, neither Base64 nor valid UTF-8 in
  // general.
  EXPECT_EQ(C::CompressBytesToString(Text("abc")), std::string(compressed.begin(), compressed.end()));
  EXPECT_EQ(C::CompressString(""), "");
  EXPECT_EQ(C::DecompressString(""), "");
  // Compressed bytes taken as text gain the mark in front of their length when
  // they become bytes again: an error, not a garbled result.
  EXPECT_THROW(C::DecompressString(C::CompressString(text)), SerializationError);
  // With the mark in front, the first four bytes are EF BB BF 03, so the length reads as 62897135
  // instead of 3 and the stream no longer starts at byte 4.
  EXPECT_THROW(C::DecompressBytesFromString(C::CompressBytesToString(Text("abc"))), SerializationError);
}

// ------------------------------------------------------------ Base64

TEST(Base64Test, StandardVectors) {
  // Input lengths one to six cover both padding forms and none, twice over. The last pair needs
  // the character / and so fixes the standard alphabet, not the URL one.
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(ConversionExtensions::ToBase64(Text(plain)), encoded) << plain;
    EXPECT_EQ(ConversionExtensions::FromBase64(encoded), Text(plain)) << encoded;
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // Lengths 256, 255 and 254 leave remainders 1, 0 and 2 when divided by three, so each padding
  // form occurs.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const Bytes data(all.begin(), all.end() - static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(ConversionExtensions::FromBase64(ConversionExtensions::ToBase64(data)), data);
  }
}

TEST(Base64Test, TextThatIsNotCanonicalBase64IsAnError) {
  // "Zh==" and "Zm9=" have correct padding but set bits that the decoded bytes do not use;
  // ignoring those would let several texts stand for the same data. The last entry, passed as a C
  // string, ends at its zero byte and so tests plain "Zm8" without padding.
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zh==", "Zm9=", "=Zm8", "Zg==Zg==", "Zm-8", "Zm_8", "Zm 8",
                          "Zm8=\n", "Zm\xC3\xA9", "Zm8\0"}) {
    EXPECT_THROW(ConversionExtensions::FromBase64(bad), SerializationError) << bad;
  }
  // The explicit length 4 keeps the zero byte in the text, which the loop above cannot do.
  EXPECT_THROW(ConversionExtensions::FromBase64(std::string_view("Zm8\0", 4)), SerializationError);
}

}  // namespace
