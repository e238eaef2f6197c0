/*
 * Does fixed-point arithmetic on a 64-bit count of millionths. Values come in from a double or
 * from text, are rounded half away from zero to six places, and go out as text. Each step that
 * could leave the 64-bit range is checked and ends in Overflow, so a result is never silently
 * wrapped.
 */
#include "src/foundation/Money.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace BrevikSDKSlim {
namespace {

// Indexed by exponent; the last entry matches the six decimal places, which is the largest index
// Rounded can ask for.
constexpr std::int64_t k_PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

[[noreturn]] void Overflow() { throw std::overflow_error("decimal value out of range"); }

// q = units / divisor rounded half away from zero.
std::int64_t DivideRounded(std::int64_t units, std::int64_t divisor) {
  // Integer division truncates toward zero and the remainder takes the sign of units. For -2345000
  // / 10000 that gives -234 and -5000; twice 5000 reaches the divisor, so the result steps away
  // from zero to -235.
  std::int64_t q = units / divisor;
  const std::int64_t r = units % divisor;
  // |r| * 2 >= divisor without overflow: |r| < divisor <= 10^6.
  if (std::llabs(r) * 2 >= divisor) q += units < 0 ? -1 : 1;
  return q;
}

}  // namespace

Decimal::Decimal(double value) {
  // NaN and the infinities must be stopped here, since converting them to an integer is undefined.
  if (!std::isfinite(value)) Overflow();
  const double scaled = std::round(value * static_cast<double>(k_UnitsPerOne));
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) Overflow();
  m_Units = static_cast<std::int64_t>(scaled);
}

Decimal Decimal::Parse(std::string_view text) {
  const auto bad = [&] { throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\""); };
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) bad();
  std::int64_t units = 0;  // accumulated as a negative number, so the minimum fits
  int places = -1;         // decimals seen, -1 before the point
  bool anyDigit = false;
  int roundDigit = -1;     // the first digit beyond six decimals
  for (char c : s) {
    if (c == '.') {
      if (places >= 0) bad();
      places = 0;
      continue;
    }
    if (c < '0' || c > '9') bad();
    anyDigit = true;
    // Digits past the sixth place are still checked to be digits, but just the first of them is
    // kept: it alone decides rounding half away from zero.
    if (places >= k_Places) {
      if (roundDigit < 0) roundDigit = c - '0';
      continue;
    }
    if (__builtin_mul_overflow(units, 10, &units) || __builtin_sub_overflow(units, c - '0', &units)) Overflow();
    if (places >= 0) ++places;
  }
  if (!anyDigit) bad();
  // Pads to six places: "-12.345" arrives as -12345 with three places and leaves as -12345000.
  for (int p = places < 0 ? 0 : places; p < k_Places; ++p)
    if (__builtin_mul_overflow(units, 10, &units)) Overflow();
  // The accumulator is negative, so subtracting one moves away from zero: "0.1234565" goes from
  // -123456 to -123457 and ends as 0.123457.
  if (roundDigit >= 5 && __builtin_sub_overflow(units, 1, &units)) Overflow();
  if (!negative) {
    // The negative range reaches one unit further than the positive one, so this value fits only
    // with a minus sign.
    if (units == INT64_MIN) Overflow();
    units = -units;
  }
  return FromUnits(units);
}

std::string Decimal::ToString() const {
  const bool negative = m_Units < 0;
  // Magnitude as unsigned, so the minimum value prints too.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(m_Units + 1)) + 1 : static_cast<std::uint64_t>(m_Units);
  const std::uint64_t whole = magnitude / static_cast<std::uint64_t>(k_UnitsPerOne);
  std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(k_UnitsPerOne);
  std::string out = negative ? "-" : "";
  out += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Restores the leading zeros the integer lost: for -1.005 the fraction 5000 becomes "005000",
    // then trimming leaves "005".
    digits.insert(0, static_cast<std::size_t>(k_Places) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  return out;
}

Decimal Decimal::operator-() const {
  if (m_Units == INT64_MIN) Overflow();
  return FromUnits(-m_Units);
}

Decimal Decimal::operator+(const Decimal& other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(m_Units, other.m_Units, &sum)) Overflow();
  return FromUnits(sum);
}

Decimal Decimal::operator-(const Decimal& other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(m_Units, other.m_Units, &difference)) Overflow();
  return FromUnits(difference);
}

Decimal NumberExtensions::Rounded(Decimal value, int decimals) {
  if (decimals < 0) throw std::out_of_range("decimals must not be negative");
  if (decimals >= Decimal::k_Places) return value;
  // Two decimals give 10^4: 2345000 becomes 235 after rounding, and 2350000 when multiplied back.
  const std::int64_t divisor = k_PowersOfTen[Decimal::k_Places - decimals];
  const std::int64_t q = DivideRounded(value.units(), divisor);
  std::int64_t units = 0;
  // Rounding away from zero close to the limit can push the value out of range, so this product is
  // checked too.
  if (__builtin_mul_overflow(q, divisor, &units)) Overflow();
  return Decimal::FromUnits(units);
}

}  // namespace BrevikSDKSlim
