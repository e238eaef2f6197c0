#pragma once
// Checks of the runner's numeric options, as command-line validators so a bad
// number is a usage error that names the option.
//
// CLI11's own Range compares with < and >, which NaN passes, and its integer
// conversion of an out-of-range seed is not a clear refusal; these check the
// text itself before it is converted.
//   play->add_option("--skill", skill)->check(FiniteRange(0.0, 1.0));
#include <CLI/CLI.hpp>

#include <cstdint>

// A decimal number, finite (no "nan", no "inf") and within [low, high].
CLI::Validator FiniteRange(double low, double high);
// A whole number written in decimal digits alone, within [0, high].
CLI::Validator WholeNumberUpTo(std::uint64_t high);
