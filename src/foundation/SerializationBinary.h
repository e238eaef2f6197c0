#pragma once
// Binary writing and reading in the kit's record layout (all numbers
// little-endian):
//
//   int          4 bytes, two's complement
//   long         8 bytes, two's complement
//   float        4 bytes, IEEE 754 single
//   bool         1 byte: 01 true, 00 false
//   string       its UTF-8 byte count in 7-bit groups (low group first, high
//                bit set on every group but the last), then the bytes
//   byte array   int length, then the bytes; no array is the int 0 alone
//   compressed   a byte array holding CompressionExtensions::CompressBytes
//   identifier   a string holding the Base64 text of the 16 mixed-endian bytes;
//                no identifier is the empty string (the single byte 00)
//   date-time    long: UTC ticks of 100 ns since 0001-01-01
//   vectors      their float components in order
//
// Readers never trust a stored length: a length is checked against the bytes
// that are actually left before anything is allocated for it, and a record
// that ends early is a SerializationError, never a shorter or zero-filled value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Math.h"
#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim {

// Appends values to a byte buffer it owns.
class BinaryWriter {
 public:
  BinaryWriter& WriteByte(std::uint8_t value);
  BinaryWriter& WriteBytes(ByteView bytes);
  BinaryWriter& WriteInt32(std::int32_t value);
  BinaryWriter& WriteInt64(std::int64_t value);
  BinaryWriter& WriteSingle(float value);
  BinaryWriter& WriteBoolean(bool value);
  // The 7-bit-group count, then the bytes. Throws SerializationError for text
  // longer than the largest int.
  BinaryWriter& WriteString(std::string_view text);
  BinaryWriter& Write7BitEncodedInt(std::int32_t value);

  const Bytes& bytes() const { return m_Bytes; }
  Bytes TakeBytes() { return std::move(m_Bytes); }

 private:
  Bytes m_Bytes;
};

// Reads values from bytes it does not own; the bytes must outlive the reader.
// A read that runs past the end throws SerializationError; the record being
// read is then to be given up.
class BinaryReader {
 public:
  explicit BinaryReader(ByteView data) : m_Data(data) {}

  std::size_t position() const { return m_Position; }
  std::size_t remaining() const { return m_Data.size() - m_Position; }

  std::uint8_t ReadByte();
  // Exactly count bytes; the count is checked against what is left first.
  Bytes ReadBytes(std::size_t count);
  std::int32_t ReadInt32();
  std::int64_t ReadInt64();
  float ReadSingle();
  // 00 or 01; any other byte is an error.
  bool ReadBoolean();
  // At most five groups, in the shortest form (no trailing zero group), for a
  // value that fits an int and is not negative.
  std::int32_t Read7BitEncodedInt();
  std::string ReadString();

 private:
  void Need(std::size_t count, const char* what) const;

  ByteView m_Data;
  std::size_t m_Position = 0;
};

class SerializationExtensions {
 public:
  SerializationExtensions() = delete;

  // ---- byte arrays
  static BinaryWriter& WriteByteArray(BinaryWriter& bw, ByteView data);
  // The int length; 0 gives no array (empty). A negative length, or one larger
  // than the bytes left, is an error (checked before allocating).
  static Bytes ReadbByteArray(BinaryReader& bread);
  // WriteByteArray of CompressBytes(data): no data writes the int 0 alone.
  static BinaryWriter& WriteByteArrayCompressed(BinaryWriter& bw, ByteView data);
  // DecompressBytes of ReadbByteArray, with its bounded output size.
  static Bytes ReadbByteArrayCompressed(BinaryReader& bread);

  // ---- identifiers
  static BinaryWriter& WriteGuid(BinaryWriter& bw, const std::optional<Guid>& guid);
  static BinaryWriter& WriteGuid(BinaryWriter& bw, const Guid& guid);
  static std::optional<Guid> ReadGuidNullable(BinaryReader& bread);
  static Guid ReadGuid(BinaryReader& bread);

  // ---- strings and date-times
  static BinaryWriter& WriteSerializedString(BinaryWriter& bw, std::string_view source);
  // The instant in UTC (a Local or Unspecified time is read as local time).
  static BinaryWriter& WriteDateTime(BinaryWriter& bw, const DateTime& time);
  // The stored ticks, of Unspecified kind.
  static DateTime ReadDateTimeAsUTC(BinaryReader& bread);
  // The stored ticks read as UTC and converted to local time.
  static DateTime ReadDateTimeAsLocalTime(BinaryReader& bread);

  // ---- numbers and vectors
  static BinaryWriter& WriteInt(BinaryWriter& bw, std::int32_t val) { return bw.WriteInt32(val); }
  static BinaryWriter& WriteLong(BinaryWriter& bw, std::int64_t val) { return bw.WriteInt64(val); }
  static BinaryWriter& WriteFloat(BinaryWriter& bw, float val) { return bw.WriteSingle(val); }
  static BinaryWriter& WriteBool(BinaryWriter& bw, bool val) { return bw.WriteBoolean(val); }
  static BinaryWriter& WriteVector3(BinaryWriter& bw, const Engine::Vector3& v3);
  static BinaryWriter& WriteVector2(BinaryWriter& bw, const Engine::Vector2& v2);
  static Engine::Vector3 ReadVector3(BinaryReader& bread);
  static Engine::Vector2 ReadVector2(BinaryReader& bread);

  // ---- text forms
  // "" for no string, otherwise the string unchanged.
  static std::string ToStringSerial(std::string_view str) { return std::string(str); }
  // Base64 of the 16 mixed-endian bytes (24 characters).
  static std::string ToStringSerial(const Guid& guid);
  // "" when absent, otherwise as above.
  static std::string ToStringSerial(const std::optional<Guid>& guid);
  // The all-zero identifier for "", otherwise the identifier of FromBase64(str);
  // text that is not Base64 or not 16 bytes is an error.
  static Guid GuidFromSerialString(std::string_view str);
  // Absent for "", otherwise as above.
  static std::optional<Guid> GuidNullableFromSerialString(std::string_view str);
};

}  // namespace BrevikSDKSlim
