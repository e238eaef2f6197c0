#pragma once
// A decimal number that holds decimal fractions exactly, and the money value
// built on it (two decimals, halves rounded away from zero).
//
// Decimal is a 64-bit count of millionths: six decimal places, range
// +-9,223,372,036,854.775807. Results outside the range throw std::overflow_error.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

class Decimal {
 public:
  static constexpr int k_Places = 6;
  static constexpr std::int64_t k_UnitsPerOne = 1'000'000;

  constexpr Decimal() = default;
  // Whole numbers convert implicitly, as they do to a decimal.
  constexpr Decimal(int whole) : m_Units(static_cast<std::int64_t>(whole) * k_UnitsPerOne) {}  // NOLINT
  // The nearest value with six decimals (2.345 gives exactly 2.345).
  explicit Decimal(double value);

  static constexpr Decimal FromUnits(std::int64_t millionths) {
    Decimal d;
    d.m_Units = millionths;
    return d;
  }
  // "-12.345" and the like; more than six decimals round half away from zero.
  // Throws std::invalid_argument for text that is not a number.
  static Decimal Parse(std::string_view text);

  constexpr std::int64_t units() const { return m_Units; }
  double ToDouble() const { return static_cast<double>(m_Units) / static_cast<double>(k_UnitsPerOne); }
  // Without trailing zeros: "2.35", "-1.005", "3".
  std::string ToString() const;

  bool operator==(const Decimal&) const = default;
  auto operator<=>(const Decimal&) const = default;
  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;

 private:
  std::int64_t m_Units = 0;
};

class NumberExtensions {
 public:
  NumberExtensions() = delete;
  // The value rounded to i_Decimals places, halves away from zero (2.345 gives
  // 2.35, -2.345 gives -2.35). Six or more places leave it unchanged; a negative
  // count throws std::out_of_range.
  static Decimal Rounded(Decimal value, int decimals);
};

struct Money {
  Decimal Value;  // assigning it directly stores the value unrounded

  Money() = default;
  // From a decimal (also implicitly): the value rounded to two places. From
  // another Money: its Value copied unchanged (the copy constructor).
  Money(Decimal value) : Value(NumberExtensions::Rounded(value, 2)) {}  // NOLINT: implicit on purpose
  operator Decimal() const { return Value; }  // NOLINT: implicit on purpose

  bool operator==(const Money&) const = default;
};

}  // namespace BrevikSDKSlim
