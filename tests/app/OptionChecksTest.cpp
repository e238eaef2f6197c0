// The runner's numeric options refuse what is not a finite number in range,
// as usage errors naming the value.
#include "OptionChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Parses `--value text` through a command line holding the option as main() does.
template <class T>
bool Accepts(const CLI::Validator& check, const std::string& text, T& value) {
  // The app is built anew for each call, so nothing parsed for one case carries over to the next.
  CLI::App app;
  app.add_option("--value", value)->check(check);
  std::vector<std::string> args{text, "--value"};  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::ValidationError&) {
    // Only a validator's refusal counts as not accepted. Another CLI11 error, such as a failed
    // conversion, passes this catch and fails the test.
    return false;
  }
  return true;
}

TEST(OptionChecks, SkillIsAFiniteNumberFromZeroToOne) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // The list covers both ends of the range, spellings of not-a-number and infinity, trailing text,
  // and 1e400, which is too large for a double.
  const Case cases[] = {{"0", true},     {"1", true},     {"0.25", true},  {"nan", false}, {"NaN", false},
                        {"-nan", false}, {"inf", false},  {"-inf", false}, {"1.01", false}, {"-0.5", false},
                        {"", false},     {"0.5x", false}, {"1e-3", true},  {"1e400", false}};
  for (const Case& c : cases) {
    // -7 lies outside the range, so a parse that accepts the text without storing it fails the
    // comparison below.
    double skill = -7;
    EXPECT_EQ(Accepts(FiniteRange(0.0, 1.0), c.text, skill), c.accepted) << "'" << c.text << "'";
    if (c.accepted) {
      EXPECT_EQ(skill, std::stod(c.text));
    }
  }
}

TEST(OptionChecks, SeedIsAWholeNumberThatFits) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // 18446744073709551615 is 2^64 - 1, the largest value a std::uint64_t holds; the next case is
  // one more and must be refused, not wrapped to 0.
  const Case cases[] = {{"0", true},
                        {"4", true},
                        {"18446744073709551615", true},
                        {"18446744073709551616", false},
                        {"99999999999999999999", false},
                        {"-1", false},
                        {"+4", false},
                        {"4.5", false},
                        {"0x10", false},
                        {" 4", false},
                        {"", false}};
  for (const Case& c : cases) {
    std::uint64_t seed = 7;
    EXPECT_EQ(Accepts(WholeNumberUpTo(UINT64_MAX), c.text, seed), c.accepted) << "'" << c.text << "'";
    if (c.accepted) {
      EXPECT_EQ(seed, std::stoull(c.text));
    }
  }
}

TEST(OptionChecks, TheRefusalQuotesOnlyAShortPrefix) {
  double skill = 0;
  CLI::App app;
  app.add_option("--value", skill)->check(FiniteRange(0.0, 1.0));
  // The 5000 nines are far above 1, so the check refuses them; a message that quoted them whole
  // could not stay under 200 characters.
  std::vector<std::string> args{std::string(5000, '9'), "--value"};
  try {
    app.parse(args);
    FAIL() << "accepted";
  } catch (const CLI::ValidationError& e) {
    EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
  }
}

}  // namespace
