/*
 * Builds validators that parse the whole argument with from_chars and return an error text, or an
 * empty string to accept it, leaving the argument unchanged.
 */
#include "OptionChecks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Quotes at most a short prefix of what was typed, so a huge argument does
// not flood the message.
std::string Shown(const std::string& text) {
  constexpr std::size_t k_Shown = 32;
  return text.size() <= k_Shown ? text : text.substr(0, k_Shown) + "...";
}

}  // namespace

CLI::Validator FiniteRange(double low, double high) {
  // Captured by value below, because the validator outlives this call.
  const std::string range = "[" + CLI::detail::to_string(low) + " - " + CLI::detail::to_string(high) + "]";
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        // from_chars reads "inf" and "nan" as doubles, so isfinite refuses them before the range
        // test; stop short of end means trailing text, as in "0.5x".
        if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value))
          return "'" + Shown(text) + "' is not a finite number";
        if (value < low || value > high) return "'" + Shown(text) + "' is not in " + range;
        return {};
      },
      "FLOAT in " + range);
}

CLI::Validator WholeNumberUpTo(std::uint64_t high) {
  const std::string range = "[0 - " + std::to_string(high) + "]";
  return CLI::Validator(
      [high, range](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        // from_chars takes digits only: no sign, no spaces, no hexadecimal prefix.
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        // Overflow gets past this test when the text is all digits; "99999999999999999999x" does
        // not, since stop lands on the x.
        if (text.empty() || (ec != std::errc{} && ec != std::errc::result_out_of_range) || stop != end)
          return "'" + Shown(text) + "' is not a whole number";
        // On overflow from_chars leaves value at 0, which the comparison alone would accept.
        if (ec == std::errc::result_out_of_range || value > high)
          return "'" + Shown(text) + "' is not in " + range;
        return {};
      },
      "UINT in " + range);
}
