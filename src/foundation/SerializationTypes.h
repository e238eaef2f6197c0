#pragma once
// The value types the serialisation helpers read and write: raw bytes, a
// 16-byte identifier and a date-time held as 100 ns ticks since 0001-01-01.
//
// Bytes: an empty vector stands for "no array". Every helper treats an absent
// and an empty array alike (both write the length 0, both compress to
// nothing), so one representation is enough.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BrevikSDKSlim {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Raised for input that does not hold what its format says: a stream that ends
// early, a negative or oversized length, text that is not Base64, a compressed
// stream that is corrupt or decodes to another length, XML that does not parse
// or does not describe the type asked for.
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 16-byte identifier. The byte form is the mixed-endian one: the first field
// as a 4-byte little-endian number, the second and third as 2-byte
// little-endian numbers, then the last eight bytes in order. So the identifier
// written 00112233-4455-6677-8899-aabbccddeeff has the bytes
// 33 22 11 00 55 44 77 66 88 99 aa bb cc dd ee ff.
struct Guid {
  std::uint32_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t c = 0;
  std::array<std::uint8_t, 8> d{};

  // Throws SerializationError unless given exactly 16 bytes.
  static Guid FromBytes(ByteView bytes);
  std::array<std::uint8_t, 16> ToByteArray() const;

  // The text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hex digits, either
  // case on input, lower case on output). Parse throws SerializationError on
  // any other text.
  static Guid Parse(std::string_view text);
  std::string ToString() const;

  bool operator==(const Guid&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// An instant or a wall-clock reading as ticks of 100 ns since
// 0001-01-01 00:00:00, with a kind saying which clock the ticks are on.
// Local conversions use the process's time zone (the TZ setting).
struct DateTime {
  static constexpr std::int64_t k_TicksPerSecond = 10'000'000;
  static constexpr std::int64_t k_UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
  static constexpr std::int64_t k_MaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // The calendar date and time (proleptic Gregorian) as ticks of the given kind.
  // Throws std::out_of_range for fields outside the calendar.
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind = DateTimeKind::Unspecified);

  // UTC ticks: a Utc value is returned as it is; a Local or Unspecified one is
  // read as local wall-clock time. The result is clamped to the tick range.
  DateTime ToUniversalTime() const;
  // Local ticks: a Local value is returned as it is; a Utc or Unspecified one is
  // read as UTC. The result is clamped to the tick range.
  DateTime ToLocalTime() const;

  bool operator==(const DateTime&) const = default;
};

}  // namespace BrevikSDKSlim
