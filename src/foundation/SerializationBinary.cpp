/*
 * Values are written and read as a flat run of bytes without type tags, so reads must follow the
 * order of the writes. Numbers use fixed-width little-endian helpers, strings carry a length in
 * 7-bit groups, and byte arrays a four-byte length. The reader advances a single position and
 * throws SerializationError when data is short or malformed. The extension methods build arrays,
 * identifiers, times and vectors from these primitives.
 */
#include "src/foundation/SerializationBinary.h"

#include <bit>
#include <limits>

#include "src/foundation/SerializationBase64.h"
#include "src/foundation/SerializationCompression.h"

namespace BrevikSDKSlim {

namespace {

template <class U>
void PutLittleEndian(Bytes& out, U value) {
  // Shifting picks bytes by value, not by memory layout, so the output does not depend on the
  // processor: 0x01020304 is written as 04 03 02 01.
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Does no bounds check of its own; the readers call Need for the full width first.
template <class U>
U GetLittleEndian(ByteView data, std::size_t at) {
  U value = 0;
  // The inner cast widens the byte before the shift. As a plain int it could not be shifted by 32
  // or more, which the 64-bit case needs.
  for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(data[at + i]) << (8 * i));
  return value;
}

}  // namespace

// ---------------------------------------------------------------- writer

BinaryWriter& BinaryWriter::WriteByte(std::uint8_t value) {
  m_Bytes.push_back(value);
  return *this;
}

BinaryWriter& BinaryWriter::WriteBytes(ByteView bytes) {
  m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
  return *this;
}

BinaryWriter& BinaryWriter::WriteInt32(std::int32_t value) {
  PutLittleEndian(m_Bytes, static_cast<std::uint32_t>(value));
  return *this;
}

BinaryWriter& BinaryWriter::WriteInt64(std::int64_t value) {
  PutLittleEndian(m_Bytes, static_cast<std::uint64_t>(value));
  return *this;
}

BinaryWriter& BinaryWriter::WriteSingle(float value) {
  // The bit pattern is stored, not a converted number, so negative zero and infinities come back
  // exactly. 1.0f is 0x3F800000, written as 00 00 80 3F.
  PutLittleEndian(m_Bytes, std::bit_cast<std::uint32_t>(value));
  return *this;
}

BinaryWriter& BinaryWriter::WriteBoolean(bool value) { return WriteByte(value ? 1 : 0); }

BinaryWriter& BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
  // Unsigned, so that the right shift brings in zeros and the loop ends whatever the sign of
  // value.
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 0x80) {
    // The high bit says that another group follows, and the cast drops everything above the low
    // eight bits. 300 is written as AC 02: its low seven bits 0x2C plus the flag, then 300 >> 7 =
    // 2.
    m_Bytes.push_back(static_cast<std::uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  m_Bytes.push_back(static_cast<std::uint8_t>(rest));
  return *this;
}

BinaryWriter& BinaryWriter::WriteString(std::string_view text) {
  // The prefix is a signed 32-bit int, so a larger size would not survive the cast below.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SerializationError("string too long for its length prefix");
  // The length counts bytes, not characters. An empty string is the single byte 00.
  Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
  m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
  return *this;
}

// ---------------------------------------------------------------- reader

void BinaryReader::Need(std::size_t count, const char* what) const {
  // Compares with what is left instead of adding count to the position, a sum that a huge count
  // could overflow.
  if (count > remaining())
    throw SerializationError(std::string("the data ends inside ") + what + " at byte " + std::to_string(m_Position) +
                             " (" + std::to_string(count) + " bytes needed, " + std::to_string(remaining()) + " left)");
}

std::uint8_t BinaryReader::ReadByte() {
  Need(1, "a byte");
  return m_Data[m_Position++];
}

Bytes BinaryReader::ReadBytes(std::size_t count) {
  Need(count, "a byte run");
  const auto first = m_Data.begin() + static_cast<std::ptrdiff_t>(m_Position);
  // Copies the bytes out, so the result does not depend on the reader's data staying alive.
  Bytes out(first, first + static_cast<std::ptrdiff_t>(count));
  m_Position += count;
  return out;
}

std::int32_t BinaryReader::ReadInt32() {
  Need(4, "an int");
  const auto v = GetLittleEndian<std::uint32_t>(m_Data, m_Position);
  m_Position += 4;
  return static_cast<std::int32_t>(v);
}

std::int64_t BinaryReader::ReadInt64() {
  Need(8, "a long");
  const auto v = GetLittleEndian<std::uint64_t>(m_Data, m_Position);
  m_Position += 8;
  return static_cast<std::int64_t>(v);
}

float BinaryReader::ReadSingle() {
  Need(4, "a float");
  const auto v = GetLittleEndian<std::uint32_t>(m_Data, m_Position);
  m_Position += 4;
  return std::bit_cast<float>(v);
}

bool BinaryReader::ReadBoolean() {
  Need(1, "a bool");
  const std::uint8_t v = m_Data[m_Position];
  // Checked before the position moves, so a rejected byte is not consumed.
  if (v > 1) throw SerializationError("a bool byte must be 00 or 01, got " + std::to_string(v));
  ++m_Position;
  return v == 1;
}

// Collects groups with the lowest bits first, so AC 02 gives 0x2C + (2 << 7) = 300. It advances a
// local position and stores it only on success, so a failed read leaves the reader where it was.
// The result is never negative: the fifth group may be at most 0x07, which reaches only bits 28 to
// 30.
std::int32_t BinaryReader::Read7BitEncodedInt() {
  std::uint32_t value = 0;
  std::size_t at = m_Position;
  for (int group = 0; group < 5; ++group) {
    if (at >= m_Data.size())
      throw SerializationError("the data ends inside a string length at byte " + std::to_string(m_Position));
    const std::uint8_t b = m_Data[at++];
    // The fifth group holds the top 4 bits of 32; anything above them overflows.
    if (group == 4 && b > 0x07) throw SerializationError("a string length does not fit an int");
    value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
    if ((b & 0x80) == 0) {
      // A final group of zero after others adds nothing: only the shortest
      // form is accepted, so one length has one encoding.
      if (group > 0 && b == 0) throw SerializationError("a string length is not in its shortest form");
      m_Position = at;
      return static_cast<std::int32_t>(value);
    }
  }
  throw SerializationError("a string length has more than five 7-bit groups");
}

std::string BinaryReader::ReadString() {
  // Kept for the error message, because reading the length moves the position.
  const std::size_t start = m_Position;
  const std::int32_t length = Read7BitEncodedInt();
  // Tested before the string is built, so a corrupt length cannot trigger a huge allocation. The
  // cast is exact because the length is not negative.
  if (static_cast<std::size_t>(length) > remaining())
    throw SerializationError("a string at byte " + std::to_string(start) + " claims " + std::to_string(length) +
                             " bytes but only " + std::to_string(remaining()) + " are left");
  const char* first = reinterpret_cast<const char*>(m_Data.data()) + m_Position;
  std::string out(first, static_cast<std::size_t>(length));
  m_Position += static_cast<std::size_t>(length);
  return out;
}

// ---------------------------------------------------------------- extensions

BinaryWriter& SerializationExtensions::WriteByteArray(BinaryWriter& bw, ByteView data) {
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SerializationError("byte array too long for its length prefix");
  // A fixed four-byte prefix, unlike the one in WriteString: the bytes AA BB are written as 02 00
  // 00 00 AA BB.
  bw.WriteInt32(static_cast<std::int32_t>(data.size()));
  return bw.WriteBytes(data);
}

Bytes SerializationExtensions::ReadbByteArray(BinaryReader& bread) {
  const std::size_t start = bread.position();
  const std::int32_t length = bread.ReadInt32();
  // Must come before the cast to size_t, which would turn -1 into an enormous count.
  if (length < 0) throw SerializationError("negative byte array length " + std::to_string(length));
  if (length == 0) return {};
  if (static_cast<std::size_t>(length) > bread.remaining())
    throw SerializationError("a byte array at byte " + std::to_string(start) + " claims " + std::to_string(length) +
                             " bytes but only " + std::to_string(bread.remaining()) + " are left");
  return bread.ReadBytes(static_cast<std::size_t>(length));
}

BinaryWriter& SerializationExtensions::WriteByteArrayCompressed(BinaryWriter& bw, ByteView data) {
  // The prefix holds the compressed size, not data.size(), so this has to be read back with
  // ReadbByteArrayCompressed.
  return WriteByteArray(bw, CompressionExtensions::CompressBytes(data));
}

Bytes SerializationExtensions::ReadbByteArrayCompressed(BinaryReader& bread) {
  return CompressionExtensions::DecompressBytes(ReadbByteArray(bread));
}

BinaryWriter& SerializationExtensions::WriteGuid(BinaryWriter& bw, const std::optional<Guid>& guid) {
  // A missing value becomes an empty string, while a present one becomes 24 Base64 characters for
  // its 16 bytes, so the two cannot be confused.
  return bw.WriteString(ToStringSerial(guid));
}

BinaryWriter& SerializationExtensions::WriteGuid(BinaryWriter& bw, const Guid& guid) {
  return bw.WriteString(ToStringSerial(guid));
}

std::optional<Guid> SerializationExtensions::ReadGuidNullable(BinaryReader& bread) {
  return GuidNullableFromSerialString(bread.ReadString());
}

Guid SerializationExtensions::ReadGuid(BinaryReader& bread) { return GuidFromSerialString(bread.ReadString()); }

BinaryWriter& SerializationExtensions::WriteSerializedString(BinaryWriter& bw, std::string_view source) {
  return bw.WriteString(ToStringSerial(source));
}

BinaryWriter& SerializationExtensions::WriteDateTime(BinaryWriter& bw, const DateTime& time) {
  // Only the ticks are stored, not the kind. Converting to universal time first gives them one
  // meaning whatever kind the caller passed.
  return bw.WriteInt64(time.ToUniversalTime().ticks);
}

DateTime SerializationExtensions::ReadDateTimeAsUTC(BinaryReader& bread) {
  return DateTime{bread.ReadInt64(), DateTimeKind::Unspecified};
}

DateTime SerializationExtensions::ReadDateTimeAsLocalTime(BinaryReader& bread) {
  // The ticks are labelled Utc first because WriteDateTime stored universal time; ToLocalTime
  // needs that starting point.
  return DateTime{bread.ReadInt64(), DateTimeKind::Utc}.ToLocalTime();
}

BinaryWriter& SerializationExtensions::WriteVector3(BinaryWriter& bw, const Engine::Vector3& v3) {
  // Twelve bytes in the order x, y, z, with no prefix.
  return bw.WriteSingle(v3.x).WriteSingle(v3.y).WriteSingle(v3.z);
}

BinaryWriter& SerializationExtensions::WriteVector2(BinaryWriter& bw, const Engine::Vector2& v2) {
  return bw.WriteSingle(v2.x).WriteSingle(v2.y);
}

Engine::Vector3 SerializationExtensions::ReadVector3(BinaryReader& bread) {
  Engine::Vector3 v;
  // One statement per field keeps the reads in the written order. As arguments of one function
  // call, their order would be unspecified.
  v.x = bread.ReadSingle();
  v.y = bread.ReadSingle();
  v.z = bread.ReadSingle();
  return v;
}

Engine::Vector2 SerializationExtensions::ReadVector2(BinaryReader& bread) {
  Engine::Vector2 v;
  v.x = bread.ReadSingle();
  v.y = bread.ReadSingle();
  return v;
}

std::string SerializationExtensions::ToStringSerial(const Guid& guid) {
  const auto bytes = guid.ToByteArray();
  return ConversionExtensions::ToBase64(bytes);
}

std::string SerializationExtensions::ToStringSerial(const std::optional<Guid>& guid) {
  return guid ? ToStringSerial(*guid) : std::string();
}

Guid SerializationExtensions::GuidFromSerialString(std::string_view str) {
  // Empty text gives a default Guid here but nullopt in the nullable version below. A missing
  // value written through the optional overload therefore reads back through ReadGuid as Guid{},
  // without an error.
  if (str.empty()) return Guid{};
  return Guid::FromBytes(ConversionExtensions::FromBase64(str));
}

std::optional<Guid> SerializationExtensions::GuidNullableFromSerialString(std::string_view str) {
  // Tested before decoding, because FromBase64 accepts empty text and would pass no bytes to
  // FromBytes.
  if (str.empty()) return std::nullopt;
  return Guid::FromBytes(ConversionExtensions::FromBase64(str));
}

}  // namespace BrevikSDKSlim
