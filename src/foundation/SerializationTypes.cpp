/*
 * Converts identifiers and date-times between their fields and their outside forms. Guid keeps its
 * first three fields as numbers: the byte form stores them little-endian, the text form shows the
 * most significant digit first, and explicit shifts make both independent of the machine's byte
 * order. DateTime works through whole seconds since 1970, the unit of the C time functions. The
 * two time zone conversions clamp their result to the tick range, while FromCivil refuses bad
 * fields instead.
 */
#include "src/foundation/SerializationTypes.h"

#include <cerrno>
#include <ctime>

namespace BrevikSDKSlim {

// ---------------------------------------------------------------- Guid

Guid Guid::FromBytes(ByteView bytes) {
  if (bytes.size() != 16)
    throw SerializationError("an identifier needs 16 bytes, got " + std::to_string(bytes.size()));
  Guid g;
  // Each byte is widened first, because shifting a promoted int left by 24 could run into its sign
  // bit.
  g.a = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  g.b = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
  g.c = static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8);
  for (std::size_t i = 0; i < 8; ++i) g.d[i] = bytes[8 + i];
  return g;
}

std::array<std::uint8_t, 16> Guid::ToByteArray() const {
  std::array<std::uint8_t, 16> out{};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(a >> (8 * i));
  for (int i = 0; i < 2; ++i) out[4 + i] = static_cast<std::uint8_t>(b >> (8 * i));
  for (int i = 0; i < 2; ++i) out[6 + i] = static_cast<std::uint8_t>(c >> (8 * i));
  for (std::size_t i = 0; i < 8; ++i) out[8 + i] = d[i];
  return out;
}

namespace {

// Returns -1 for anything that is not a hex digit; Parse turns that into its error.
int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

Guid Guid::Parse(std::string_view text) {
  // Hex digit positions of the 32 nibbles in "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    throw SerializationError("\"" + std::string(text) + "\" is not an identifier");
  std::array<std::uint8_t, 16> big{};  // the digits in written order
  std::size_t nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes were checked above, so skipping these four positions leaves 32 digits and nibble
    // stays within the 16 bytes.
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    const int v = HexValue(text[i]);
    if (v < 0) throw SerializationError("\"" + std::string(text) + "\" is not an identifier");
    // The first digit of a pair lands in the low half and is pushed up by the second: "4f" gives
    // 0x04, then 0x4f.
    big[nibble / 2] = static_cast<std::uint8_t>(big[nibble / 2] << 4 | v);
    ++nibble;
  }
  Guid g;
  // The text has the most significant byte first, the reverse of FromBytes, so "00112233" becomes
  // 0x00112233.
  g.a = static_cast<std::uint32_t>(big[0]) << 24 | static_cast<std::uint32_t>(big[1]) << 16 |
        static_cast<std::uint32_t>(big[2]) << 8 | big[3];
  g.b = static_cast<std::uint16_t>(big[4] << 8 | big[5]);
  g.c = static_cast<std::uint16_t>(big[6] << 8 | big[7]);
  for (std::size_t i = 0; i < 8; ++i) g.d[i] = big[8 + i];
  return g;
}

std::string Guid::ToString() const {
  static constexpr char k_Digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  auto put = [&](std::uint64_t value, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i) out.push_back(k_Digits[(value >> (4 * i)) & 0xF]);
  };
  put(a, 8);
  out.push_back('-');
  put(b, 4);
  out.push_back('-');
  put(c, 4);
  out.push_back('-');
  // The fourth group is the first two bytes of d in order; the other six follow the last dash.
  put(static_cast<std::uint64_t>(d[0]) << 8 | d[1], 4);
  out.push_back('-');
  for (std::size_t i = 2; i < 8; ++i) put(d[i], 2);
  return out;
}

// ---------------------------------------------------------------- DateTime

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted by 399 to round down to the
  // 400-year era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the count up to 1970-01-01. For that date y is 1969, era
  // 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; FromCivil tests it before calling.
int DaysInMonth(int y, int m) {
  static constexpr int k_Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : k_Days[m - 1];
}

std::int64_t ClampTicks(std::int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::k_MaxTicks ? DateTime::k_MaxTicks : ticks);
}

// Whole seconds since 1970 (rounded down) and the remaining ticks.
void SplitTicks(std::int64_t ticks, std::int64_t& seconds, std::int64_t& rest) {
  const std::int64_t since = ticks - DateTime::k_UnixEpochTicks;
  seconds = since / DateTime::k_TicksPerSecond;
  rest = since % DateTime::k_TicksPerSecond;
  // The remainder is negative for times before 1970. One tick before the epoch divides into 0
  // seconds and -1, which becomes -1 second and 9,999,999 ticks.
  if (rest < 0) {
    rest += DateTime::k_TicksPerSecond;
    --seconds;
  }
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range("date or time outside the calendar");
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Seconds are negative before 1970; 0001-01-01 00:00:00 comes out at -621,355,968,00 times 100
  // in ticks per second terms, that is, at tick 0 once the epoch is added.
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime{k_UnixEpochTicks + seconds * k_TicksPerSecond, kind};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // Read the wall-clock fields, then let the time zone rules say which instant
  // shows them (mktime also settles daylight saving with tm_isdst = -1).
  std::int64_t wall = 0;
  std::int64_t rest = 0;
  SplitTicks(ticks, wall, rest);
  const std::time_t wallAsUtc = static_cast<std::time_t>(wall);
  std::tm fields{};
  // gmtime_r is used just to split the seconds into calendar fields, without applying any zone.
  gmtime_r(&wallAsUtc, &fields);
  fields.tm_isdst = -1;
  // -1 is also a valid result, the second before 1970, so errno is cleared first to tell that from
  // a failure. On failure the wall-clock time is taken as UTC unchanged.
  errno = 0;
  const std::time_t instant = std::mktime(&fields);
  const bool failed = instant == static_cast<std::time_t>(-1) && errno != 0;
  const std::int64_t utcSeconds = failed ? wall : static_cast<std::int64_t>(instant);
  // The fraction of a second is added back here, since std::tm cannot carry it.
  return DateTime{ClampTicks(k_UnixEpochTicks + utcSeconds * k_TicksPerSecond + rest), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  std::int64_t seconds = 0;
  std::int64_t rest = 0;
  SplitTicks(ticks, seconds, rest);
  const std::time_t instant = static_cast<std::time_t>(seconds);
  std::tm fields{};
  // tm_gmtoff is the number of seconds east of UTC in force at that instant, daylight saving
  // included: 7200 adds two hours. If the lookup fails, the offset is 0.
  const std::int64_t offset = localtime_r(&instant, &fields) != nullptr ? fields.tm_gmtoff : 0;
  return DateTime{ClampTicks(ticks + offset * k_TicksPerSecond), DateTimeKind::Local};
}

}  // namespace BrevikSDKSlim
