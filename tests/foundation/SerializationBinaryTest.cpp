// The binary record helpers: exact byte layouts, round trips, and readers that
// refuse records whose lengths or contents do not add up.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/SerializationBinary.h"
#include "src/foundation/SerializationBool.h"
#include "src/foundation/SerializationCompression.h"

namespace {

using namespace BrevikSDKSlim;

// Takes ints so that byte lists need no casts; each value keeps only its low eight bits.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// All sixteen bytes differ, so a swapped or misplaced byte changes the result.
const Guid k_Sample = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");

// Runs the test with a fixed local time zone two hours east of UTC, without
// daylight saving, and puts the previous one back.
class FixedZone : public ::testing::Test {
 protected:
  // In a POSIX TZ string the sign counts westward, so "UTC-2" lies two hours east: local 12:00 is
  // 10:00 UTC. The old value is copied into a string because setenv may invalidate the pointer
  // getenv returned, and tzset makes the C library take up the change.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) m_Previous = tz;
    ::setenv("TZ", "UTC-2", 1);
    ::tzset();
  }
  void TearDown() override {
    if (m_Previous) ::setenv("TZ", m_Previous->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, which TearDown restores with unsetenv; a variable set to
  // empty text is a different state and is put back as such.
  std::optional<std::string> m_Previous;
};

// ------------------------------------------------------------ layouts

struct LayoutCase {
  const char* name;
  // Runs on a fresh writer, so `expected` is the complete output, length prefixes included.
  std::function<void(BinaryWriter&)> write;
  Bytes expected;
};

TEST(SerializationLayoutTest, EachItemWritesItsBytes) {
  using S = SerializationExtensions;
  // String lengths are stored in groups of seven bits, low group first, with the top bit meaning
  // that more follow. 128 is the first length to need two bytes, 0x80 0x01. 300 is 2 * 128 + 44,
  // which gives 0xAC (44 with the top bit set) and then 0x02.
  const std::string s128(128, 'a');
  const std::string s300(300, 'b');
  // Numbers are stored low byte first. Array lengths take four bytes, string lengths the seven-bit
  // form. An identifier is stored as Base64 text: 16 bytes make 24 characters, hence the prefix
  // 24, while an absent one is a lone 0, which keeps it apart from the all-zero identifier. The
  // date-time row holds the tick count 621355968000000000 and no mark for the kind.
  const std::vector<LayoutCase> cases = {
      {"empty byte array", [](BinaryWriter& w) { S::WriteByteArray(w, {}); }, B({0, 0, 0, 0})},
      {"byte array", [](BinaryWriter& w) { S::WriteByteArray(w, B({1, 2, 3})); }, B({3, 0, 0, 0, 1, 2, 3})},
      {"empty compressed array", [](BinaryWriter& w) { S::WriteByteArrayCompressed(w, {}); }, B({0, 0, 0, 0})},
      {"no identifier", [](BinaryWriter& w) { S::WriteGuid(w, std::optional<Guid>()); }, B({0})},
      {"all-zero identifier", [](BinaryWriter& w) { S::WriteGuid(w, Guid{}); },
       Concat({B({24}), Text("AAAAAAAAAAAAAAAAAAAAAA==")})},
      {"mixed-endian identifier", [](BinaryWriter& w) { S::WriteGuid(w, k_Sample); },
       Concat({B({24}), Text("MyIRAFVEd2aImaq7zN3u/w==")})},
      {"present optional identifier", [](BinaryWriter& w) { S::WriteGuid(w, std::optional<Guid>(k_Sample)); },
       Concat({B({24}), Text("MyIRAFVEd2aImaq7zN3u/w==")})},
      {"true", [](BinaryWriter& w) { S::WriteBool(w, true); }, B({0x01})},
      {"false", [](BinaryWriter& w) { S::WriteBool(w, false); }, B({0x00})},
      {"vector2", [](BinaryWriter& w) { S::WriteVector2(w, {1, 2}); }, B({0, 0, 0x80, 0x3F, 0, 0, 0, 0x40})},
      {"vector3", [](BinaryWriter& w) { S::WriteVector3(w, {1, -2, 0.5f}); },
       B({0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F})},
      {"int", [](BinaryWriter& w) { S::WriteInt(w, 0x01020304); }, B({4, 3, 2, 1})},
      {"negative int", [](BinaryWriter& w) { S::WriteInt(w, -2); }, B({0xFE, 0xFF, 0xFF, 0xFF})},
      {"long", [](BinaryWriter& w) { S::WriteLong(w, 0x0102030405060708); }, B({8, 7, 6, 5, 4, 3, 2, 1})},
      {"float", [](BinaryWriter& w) { S::WriteFloat(w, 1.5f); }, B({0, 0, 0xC0, 0x3F})},
      {"empty string", [](BinaryWriter& w) { S::WriteSerializedString(w, ""); }, B({0})},
      {"string counts UTF-8 bytes", [](BinaryWriter& w) { S::WriteSerializedString(w, "h\xC3\xA9llo"); },
       B({6, 'h', 0xC3, 0xA9, 'l', 'l', 'o'})},
      {"128-byte string", [&](BinaryWriter& w) { S::WriteSerializedString(w, s128); },
       Concat({B({0x80, 0x01}), Text(s128)})},
      {"300-byte string", [&](BinaryWriter& w) { S::WriteSerializedString(w, s300); },
       Concat({B({0xAC, 0x02}), Text(s300)})},
      {"date-time in UTC", [](BinaryWriter& w) { S::WriteDateTime(w, DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)); },
       B({0x00, 0x80, 0xB5, 0xF7, 0xF5, 0x7F, 0x9F, 0x08})},
  };
  for (const LayoutCase& c : cases) {
    BinaryWriter w;
    c.write(w);
    EXPECT_EQ(w.bytes(), c.expected) << c.name;
  }
}

TEST(SerializationLayoutTest, CompressedArrayIsLengthThenPrefixedBzipStream) {
  // The BZip2 stream of "abc" at block size 900k, as the reference compressor
  // writes it.
  const Bytes stream = B({0x42, 0x5a, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x64, 0x8c, 0xbb,
                          0x73, 0x00, 0x00, 0x00, 0x01, 0x00, 0x38, 0x00, 0x20, 0x00, 0x21, 0x98, 0x19,
                          0x84, 0x61, 0x77, 0x24, 0x53, 0x85, 0x09, 0x06, 0x48, 0xcb, 0xb7, 0x30});
  BinaryWriter w;
  SerializationExtensions::WriteByteArrayCompressed(w, Text("abc"));
  // Two lengths are nested: the inner 3 is the uncompressed size, the outer one counts what
  // follows it, 4 + 38 = 42 bytes. The single-byte cast below holds only while that count stays
  // under 256.
  const Bytes inner = Concat({B({3, 0, 0, 0}), stream});
  EXPECT_EQ(w.bytes(), Concat({B({static_cast<int>(inner.size()), 0, 0, 0}), inner}));
}

// ------------------------------------------------------------ round trips

TEST(SerializationRoundTripTest, MixedRecordReadsBackAsWritten) {
  using S = SerializationExtensions;
  // 70000 bytes is more than 64 KiB, so reading it back has to go past the decompressor's first
  // output chunk.
  Bytes big(70'000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 % 251);
  const DateTime when = DateTime::FromCivil(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc);

  // The record carries no type tags or field names, so the reads further down must repeat this
  // order and these types exactly; one changed write shifts all that follows.
  BinaryWriter w;
  S::WriteInt(w, -123456);
  S::WriteLong(w, -9'000'000'000'000LL);
  S::WriteFloat(w, -0.1f);
  S::WriteBool(w, true);
  // 200 letters and a three-byte character make 203 bytes, enough for a two-byte length with
  // multi-byte text behind it.
  S::WriteSerializedString(w, std::string(200, 'x') + "\xE2\x82\xAC");
  S::WriteGuid(w, k_Sample);
  S::WriteGuid(w, std::optional<Guid>());
  S::WriteByteArray(w, {});
  S::WriteByteArray(w, B({9, 8, 7}));
  S::WriteByteArrayCompressed(w, big);
  S::WriteVector3(w, {1.25f, -2, 3e9f});
  S::WriteVector2(w, {-0.0f, 7});
  S::WriteDateTime(w, when);

  BinaryReader r(w.bytes());
  EXPECT_EQ(r.ReadInt32(), -123456);
  EXPECT_EQ(r.ReadInt64(), -9'000'000'000'000LL);
  EXPECT_EQ(r.ReadSingle(), -0.1f);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadString(), std::string(200, 'x') + "\xE2\x82\xAC");
  // ReadGuid and ReadGuidNullable read the same format; the nullable form is what turns the lone 0
  // length back into nullopt.
  EXPECT_EQ(S::ReadGuid(r), k_Sample);
  EXPECT_EQ(S::ReadGuidNullable(r), std::nullopt);
  EXPECT_TRUE(S::ReadbByteArray(r).empty());
  EXPECT_EQ(S::ReadbByteArray(r), B({9, 8, 7}));
  EXPECT_EQ(S::ReadbByteArrayCompressed(r), big);
  EXPECT_EQ(S::ReadVector3(r), Engine::Vector3(1.25f, -2, 3e9f));
  EXPECT_EQ(S::ReadVector2(r), Engine::Vector2(0, 7));
  const DateTime read = S::ReadDateTimeAsUTC(r);
  EXPECT_EQ(read.ticks, when.ticks);
  // The ticks are UTC but the kind is not stored, so the reader returns Unspecified. WriteDateTime
  // treats that kind as local time, so writing this value back unchanged would shift it by the
  // zone; set the kind first.
  EXPECT_EQ(read.kind, DateTimeKind::Unspecified);
  // Nothing left over means each reader consumed exactly the bytes its writer produced.
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(SerializationRoundTripTest, IdentifierTextAndBytesAreMixedEndian) {
  // The first three groups of the text, four, two and two bytes long, are stored reversed, so
  // 00112233 becomes 33 22 11 00. The last eight bytes keep their text order.
  EXPECT_EQ(k_Sample.ToByteArray(), (std::array<std::uint8_t, 16>{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                                                    0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
  EXPECT_EQ(Guid::FromBytes(k_Sample.ToByteArray()), k_Sample);
  EXPECT_EQ(k_Sample.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
  EXPECT_EQ(SerializationExtensions::GuidFromSerialString(SerializationExtensions::ToStringSerial(k_Sample)), k_Sample);
  EXPECT_EQ(SerializationExtensions::GuidFromSerialString(""), Guid{});
  EXPECT_EQ(SerializationExtensions::GuidNullableFromSerialString(""), std::nullopt);
  EXPECT_EQ(SerializationExtensions::ToStringSerial(std::optional<Guid>()), "");
  // Only the last digit is wrong here, a g where a hex digit belongs. The next text has the right
  // length of 36 and only hex digits, but its first three dashes are replaced by 0, so it fails on
  // the separators alone.
  EXPECT_THROW(Guid::Parse("00112233-4455-6677-8899-aabbccddeefg"), SerializationError);
  EXPECT_THROW(Guid::Parse("00112233044550667708899-aabbccddeeff"), SerializationError);
}

using DateTimeTest = FixedZone;

TEST_F(DateTimeTest, LocalAndUnspecifiedTimesAreWrittenAsUtc) {
  using S = SerializationExtensions;
  // The expected ticks for all three kinds: 12:00 as Local or Unspecified and 10:00 as Utc must
  // give the same stored number.
  const std::int64_t utcTen = DateTime::FromCivil(2024, 3, 1, 10, 0, 0).ticks;
  // Unspecified is taken to be local, not UTC, so both kinds lose two hours on writing.
  for (const DateTimeKind kind : {DateTimeKind::Local, DateTimeKind::Unspecified}) {
    BinaryWriter w;
    S::WriteDateTime(w, DateTime::FromCivil(2024, 3, 1, 12, 0, 0, kind));
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.ReadInt64(), utcTen) << static_cast<int>(kind);
  }
  BinaryWriter w;
  S::WriteDateTime(w, DateTime::FromCivil(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc));
  BinaryReader r(w.bytes());
  EXPECT_EQ(r.ReadInt64(), utcTen);
}

TEST_F(DateTimeTest, ReadingAsLocalTimeShiftsByTheZone) {
  BinaryWriter w;
  // The raw ticks go in through WriteInt64, past the zone conversion in WriteDateTime, so only the
  // two readers are under test.
  w.WriteInt64(DateTime::FromCivil(2024, 3, 1, 10, 0, 0).ticks);
  w.WriteInt64(DateTime::FromCivil(2024, 3, 1, 10, 0, 0).ticks);
  BinaryReader r(w.bytes());
  const DateTime asUtc = SerializationExtensions::ReadDateTimeAsUTC(r);
  // Same stored ticks as the read before, but moved to 12:00 and marked Local, where the UTC
  // reader leaves the clock time alone.
  const DateTime asLocal = SerializationExtensions::ReadDateTimeAsLocalTime(r);
  EXPECT_EQ(asUtc, DateTime::FromCivil(2024, 3, 1, 10, 0, 0, DateTimeKind::Unspecified));
  EXPECT_EQ(asLocal, DateTime::FromCivil(2024, 3, 1, 12, 0, 0, DateTimeKind::Local));
}

TEST_F(DateTimeTest, ConversionsStayInsideTheTickRange) {
  // The first local instant is two hours before the first UTC one, and the
  // last UTC instant is two hours before the last local one: both clamp.
  EXPECT_EQ((DateTime{0, DateTimeKind::Local}.ToUniversalTime().ticks), 0);
  EXPECT_EQ((DateTime{DateTime::k_MaxTicks, DateTimeKind::Utc}.ToLocalTime().ticks), DateTime::k_MaxTicks);
}

// ------------------------------------------------------------ refused input

struct BadInputCase {
  const char* name;
  Bytes bytes;
  std::function<void(BinaryReader&)> read;
};

TEST(SerializationReaderTest, RecordsThatDoNotAddUpAreErrors) {
  using S = SerializationExtensions;
  // These lambdas drop the result, since only the exception matters, and are shared by the rows
  // that differ in bytes alone.
  auto array = [](BinaryReader& r) { S::ReadbByteArray(r); };
  auto string = [](BinaryReader& r) { r.ReadString(); };
  auto guid = [](BinaryReader& r) { S::ReadGuid(r); };
  // The string rows follow the seven-bit groups: 0xC8 0x01 announces 72 + 128 = 200 bytes with
  // three present. Five groups ending in 0x07 give 2147483647; ending in 0x1F they set bit 32,
  // which no longer fits. 0x80 0x00 spells zero in two bytes where one would do. For identifiers,
  // "AAAA" is valid Base64 but decodes to three bytes, not 16. In the last row the outer length 8
  // is right, so the failure comes from "abcd" not being a BZip2 stream.
  const std::vector<BadInputCase> cases = {
      {"negative array length", B({0xFF, 0xFF, 0xFF, 0xFF}), array},
      {"array length cut off", B({0x01, 0x00}), array},
      // A stored length is checked against what is left before anything is
      // allocated for it.
      {"huge array length", B({0xFF, 0xFF, 0xFF, 0x7F}), array},
      // Not a shorter array: the record is incomplete.
      {"array ends inside its bytes", B({0x05, 0, 0, 0, 1, 2}), array},
      {"huge string length", B({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}), string},
      {"string ends inside its bytes", B({0xC8, 0x01, 'a', 'b', 'c'}), string},
      {"string length cut off", B({0x80}), string},
      {"string length over 32 bits", B({0xFF, 0xFF, 0xFF, 0xFF, 0x1F}), string},
      {"string length of six groups", B({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), string},
      {"string length not in its shortest form", B({0x80, 0x00}), string},
      {"identifier not Base64", Concat({B({4}), Text("a*bc")}), guid},
      {"identifier not 16 bytes", Concat({B({4}), Text("AAAA")}), guid},
      {"identifier text with a line break", Concat({B({25}), Text("AAAAAAAAAAAAAAAAAAAAAA==\n")}), guid},
      {"bool byte other than 0 or 1", B({0x02}), [](BinaryReader& r) { r.ReadBoolean(); }},
      {"int cut off", B({1, 2, 3}), [](BinaryReader& r) { r.ReadInt32(); }},
      {"long cut off", B({1, 2, 3, 4, 5, 6, 7}), [](BinaryReader& r) { r.ReadInt64(); }},
      {"vector cut off", B({0, 0, 0x80, 0x3F, 0, 0}), [](BinaryReader& r) { S::ReadVector2(r); }},
      {"compressed array holding no stream", Concat({B({8, 0, 0, 0}), B({3, 0, 0, 0}), Text("abcd")}),
       [](BinaryReader& r) { S::ReadbByteArrayCompressed(r); }},
  };
  for (const BadInputCase& c : cases) {
    BinaryReader r(c.bytes);
    // The exact type counts: an allocation failure or a standard range error escaping from a
    // reader fails the row as well.
    EXPECT_THROW(c.read(r), SerializationError) << c.name;
  }
}

TEST(SerializationReaderTest, ZeroLengthArrayIsNoArrayAndConsumesOnlyItsLength) {
  // 0x2A stands for the next field of a record; reading it afterwards shows that the array reader
  // stopped after its four length bytes.
  const Bytes bytes = B({0, 0, 0, 0, 0x2A});
  BinaryReader r(bytes);
  EXPECT_TRUE(SerializationExtensions::ReadbByteArray(r).empty());
  EXPECT_EQ(r.ReadByte(), 0x2A);
}

// ------------------------------------------------------------ booleans

TEST(BoolExtensionsTest, TogglesAndTextForms) {
  bool flag = true;
  // Changes its argument in place, whereas Toggle returns the opposite and leaves its argument
  // alone.
  BoolExtensions::ToggleByRef(flag);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(BoolExtensions::Toggle(true));
  EXPECT_EQ(BoolExtensions::ToInt(true), 1);
  EXPECT_EQ(BoolExtensions::ToLowerString(false), "false");
  EXPECT_EQ(BoolExtensions::ToYesNo(true), "Yes");
  // The text for true comes first, the one for false second; ToType below keeps the same order for
  // other result types.
  EXPECT_EQ(BoolExtensions::ToString(false, "on", "off"), "off");
  EXPECT_EQ(BoolExtensions::ToType<std::string>(true, "a", "b"), "a");
}

}  // namespace
