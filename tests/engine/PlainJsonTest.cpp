// Content is parsed by a quick parse of its own with the JSON library's parse
// behind it: whatever the quick parse accepts must come out exactly as the
// library builds it (types included), and whatever it gives up on must get
// the library's value or the library's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentLimits.h"
#include "engine/core/PlainJson.h"

namespace {

using Engine::ContentLimits;
using Engine::Json;

// What ParseContent (or the library path) makes of a text: a value or a message.
struct Outcome {
  // Holds a value only when the parse returned one; it is empty when a DataError was caught.
  std::optional<Json> value;
  // Empty on success, so comparing the error of two outcomes also covers the case where neither
  // failed.
  std::string error;
};

// The parse function is a parameter so that both routes run under identical conditions, including
// the file name they are given; a message that mentions the name then cannot differ because of it.
// Only DataError becomes an outcome. Any other exception leaves this function and fails the test.
template <class Parse>
Outcome Judge(Parse parse, const std::string& text) {
  try {
    return {parse(text, "rooms/Test.json"), {}};
  } catch (const Engine::DataError& e) {
    return {std::nullopt, e.what()};
  }
}

// The quick parse, when it gives a value, agrees with the library to the bit;
// ParseContent as a whole agrees with the library path in value or message.
void ExpectLibraryOutcome(const std::string& text) {
  // Giving up is no failure here, because refusing is always open to the quick parse. A test that
  // cares which path a text takes has to check that itself.
  if (const std::optional<Json> plain = Engine::ParsePlainJson(text)) {
    // Kept optional so that a refusal by the library is reported as a failure below and the
    // ParseContent comparison still runs.
    std::optional<Json> library;
    try {
      library = Json::parse(text);
    } catch (const Json::exception& e) {
      ADD_FAILURE() << "the quick parse accepts what the library refuses: " << e.what();
    }
    if (library) {
      // SameJson is used instead of the library's ==, which converts between number types and
      // would let an unsigned 1 pass for a float 1.0.
      EXPECT_TRUE(Engine::SameJson(*plain, *library)) << plain->dump() << " against " << library->dump();
    }
  }
  const Outcome quick = Judge(Engine::ParseContent, text);
  const Outcome library = Judge(Engine::ParseContentWithLibrary, text);
  // The messages are compared before the assertion below, so a difference in wording is still
  // shown when one side has a value and the other has none.
  EXPECT_EQ(quick.error, library.error);
  // This must stop the function, since the dereference of library.value further down relies on
  // both sides holding a value. It returns from this helper only, so a caller's loop goes on to
  // its next text.
  ASSERT_EQ(quick.value.has_value(), library.value.has_value());
  if (quick.value) {
    EXPECT_TRUE(Engine::SameJson(*quick.value, *library.value)) << quick.value->dump();
  }
}

// Builds arrays nested to the given depth with the innermost one empty: 3 gives "[[[]]]". The
// depth must not be negative, as the cast to size_t would turn it into a huge length.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps line endings and every other byte as stored. A file that cannot be opened
  // yields an empty string, not an error, so callers have to notice that themselves.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> ContentJsonFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SNUG_CONTENT_DIR))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes runs and their first failure
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PlainJson, TrickyTextsComeOutAsTheLibraryMakesThem) {
  // Either leaves the path open and checks only that the result agrees with the library.
  enum class Path { Quick, Library, Either };
  struct Case {
    const char* name;
    // A std::string, not a character pointer, because some rows hold NUL bytes and pass an
    // explicit length. For example, the seven bytes of ["a\0b"] would otherwise end after the
    // letter a and test an unterminated string instead.
    std::string text;
    Path path;  // Quick: the quick parse must take it; Library: it must give up
  };
  const std::string atStringLimit(ContentLimits::k_MaxStringBytes, 'x');
  // Library does not mean malformed: a valid escape or UTF-8 text is also left to the library. The
  // integer rows sit on both sides of the type boundaries: 18446744073709551615 is 2^64-1 and
  // stays unsigned, and one more becomes a float; -9223372036854775808 is -2^63 and stays signed,
  // and one less becomes a float.
  const Case cases[] = {
      {"indented object", "{\n  \"b\": 1,\n\t\"a\": [true, false, null],\r\n  \"c\": {}\n}\n", Path::Quick},
      {"keys out of order are sorted", R"({"z": 1, "m": 2, "a": 3, "b": {"y": [], "x": ""}})", Path::Quick},
      {"a key written twice keeps the later value", R"({"a": 1, "b": 2, "a": [3]})", Path::Quick},
      {"a scalar alone", "  \"text with [brackets], {braces}: and commas\"  ", Path::Quick},
      {"empty containers", "[[], {}, [[]], {\"\": {}}]", Path::Quick},
      {"zero, unsigned", "0", Path::Quick},
      {"minus zero is a signed integer", "-0", Path::Quick},
      {"the largest unsigned", "18446744073709551615", Path::Quick},
      {"one past it is a float", "18446744073709551616", Path::Quick},
      {"the most negative signed", "-9223372036854775808", Path::Quick},
      {"one below it is a float", "-9223372036854775809", Path::Quick},
      {"thirty digits", "[123456789012345678901234567890, -123456789012345678901234567890]", Path::Quick},
      {"fractions and exponents", "[1.5, -0.0, 0.1, 1e5, 1E+5, 2e-3, -7.25E-2, 10.0, 3.141592653589793238462643383279]", Path::Quick},
      {"the float extremes", "[1.7976931348623157e308, 2.2250738585072014e-308, -1.7976931348623157e308]", Path::Quick},
      {"subnormal and underflowing floats", "[5e-324, 1e-400, -1e-400]", Path::Either},
      {"a float too large", "1e400", Path::Library},
      {"deepest allowed", Nested(ContentLimits::k_MaxDepth), Path::Quick},
      {"one level deeper", Nested(ContentLimits::k_MaxDepth + 1), Path::Library},
      {"a string at the limit", "[\"" + atStringLimit + "\"]", Path::Quick},
      {"a string past the limit", "[\"" + atStringLimit + "x\"]", Path::Library},
      {"a key past the limit", "{\"" + atStringLimit + "x\": 1}", Path::Library},
      {"an escape", R"(["a\"b", "\\", "\/", "\n\t"])", Path::Library},
      {"a unicode escape", R"({"e": "\u00e9\ud83d\ude00"})", Path::Library},
      {"a broken unicode escape", R"(["\ud83d"])", Path::Library},
      {"UTF-8 text", "[\"caf\xc3\xa9\"]", Path::Library},
      {"invalid UTF-8", "[\"\xff\"]", Path::Library},
      {"an overlong UTF-8 form", "[\"\xc0\xaf\"]", Path::Library},
      {"a byte-order mark", "\xef\xbb\xbf{}", Path::Library},
      {"a control character in a string", "[\"a\tb\"]", Path::Library},
      {"a NUL in a string", std::string("[\"a\0b\"]", 7), Path::Library},
      {"a NUL after the value", std::string("{}\0", 3), Path::Library},
      {"leading zero", "01", Path::Library},
      {"a bare dot", "[1.]", Path::Library},
      {"a dot first", "[.5]", Path::Library},
      {"a plus sign", "[+1]", Path::Library},
      {"a lone minus", "[-]", Path::Library},
      {"an exponent without digits", "[1e]", Path::Library},
      {"a signed exponent without digits", "[1e+]", Path::Library},
      {"a trailing comma in an array", "[1,]", Path::Library},
      {"a trailing comma in an object", R"({"a": 1,})", Path::Library},
      {"a missing colon", R"({"a" 1})", Path::Library},
      {"a key that is not a string", "{1: 2}", Path::Library},
      {"two values", "[1 2]", Path::Library},
      {"a word cut short", "[tru]", Path::Library},
      {"a word run on", "[nulll]", Path::Library},
      {"a word in capitals", "[True]", Path::Library},
      {"not a number", "[NaN, Infinity]", Path::Library},
      {"text after the value", "{} x", Path::Library},
      {"an unclosed array", "[1, 2", Path::Library},
      {"an unclosed object", R"({"a": {"b": 1})", Path::Library},
      {"an unterminated string", "[\"open", Path::Library},
      {"a closing bracket of the other kind", "[1}", Path::Library},
      {"nothing at all", "", Path::Library},
      {"nothing but space", " \n\t\r ", Path::Library},
      {"a comment", "[1] // one", Path::Library},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is checked apart from the result, since a quick parse that gave up on everything
    // would still satisfy ExpectLibraryOutcome.
    const bool quick = Engine::ParsePlainJson(c.text).has_value();
    if (c.path == Path::Quick) {
      EXPECT_TRUE(quick) << "the quick parse gave up";
    } else if (c.path == Path::Library) {
      EXPECT_FALSE(quick) << "the quick parse took it";
    }
    ExpectLibraryOutcome(c.text);
  }
}

TEST(PlainJson, SameJsonTellsApartWhatTheLibraryCallsEqual) {
  struct Case {
    const char* name;
    Json a;
    Json b;
    bool same;
  };
  // The number rows compare equal under the library's ==, yet must count as different here. The
  // nested row hides 1 against 1.0 inside an object in an array, so a comparison that looks at
  // types only at the top would fail it.
  const Case cases[] = {
      {"equal trees", Json::parse(R"({"a": [1, -2, 0.5, "x", null]})"), Json::parse(R"({"a": [1, -2, 0.5, "x", null]})"), true},
      {"unsigned and signed one", Json(1u), Json(1), false},
      {"unsigned one and a float one", Json(1u), Json(1.0), false},
      {"zero and minus zero", Json(0.0), Json(-0.0), false},
      {"deep inside", Json::parse(R"({"a": [{"b": [1]}]})"), Json::parse(R"({"a": [{"b": [1.0]}]})"), false},
      {"another key", Json::parse(R"({"a": 1})"), Json::parse(R"({"b": 1})"), false},
      {"another length", Json::parse("[1, 2]"), Json::parse("[1]"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::SameJson(c.a, c.b), c.same) << c.name;
}

// Every shipped content file is plain JSON: each one takes the quick path and
// comes out as the library reads it.
TEST(PlainJson, EveryContentFileTakesTheQuickParseAndMatchesTheLibrary) {
  const std::vector<std::filesystem::path> files = ContentJsonFiles();
  // Without this, an empty list would skip the loop and the test would pass having checked
  // nothing.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string text = ReadFile(file);
    const std::optional<Json> plain = Engine::ParsePlainJson(text);
    // Guards the dereference below. It ends the whole test, so files sorted after the first
    // refused one are not reported in that run.
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(Engine::SameJson(*plain, Json::parse(text)));
  }
}

// A real file damaged at many places: cut short, or one byte changed to one
// that breaks or changes its meaning. Each must be judged as the library
// judges it, value or message.
TEST(PlainJson, ADamagedContentFileIsJudgedAsTheLibraryJudgesIt) {
  const std::string text = ReadFile(std::filesystem::path(SNUG_CONTENT_DIR) / "rooms" / "Kitchen.json");
  // Catches a file that could not be read, which comes back empty. It also keeps the step below
  // above zero: a text of 1 to 96 bytes would give a step of 0 and a loop that does not end.
  ASSERT_GT(text.size(), 1000u);
  // Structural characters, characters that can occur in numbers, a raw control character, and
  // 0xC3, which opens a two-byte UTF-8 sequence and is invalid unless a continuation byte follows.
  const char replacements[] = {'\\', '"', '}', ']', ',', ':', '0', '-', 'e', '.', ' ', '\x01', '\xc3'};
  // Spreads roughly a hundred positions over the file whatever its size: 2000 bytes give a step of
  // 20 and 100 positions, each judged once cut short and 13 times with a byte replaced.
  const std::size_t step = text.size() / 97;
  for (std::size_t at = 0; at < text.size(); at += step) {
    SCOPED_TRACE("at byte " + std::to_string(at));
    // Keeps the bytes before this position, so the first round judges the empty text.
    ExpectLibraryOutcome(text.substr(0, at));
    for (const char c : replacements) {
      // A fresh copy each time, so each text differs from the file in at most one byte. Some
      // replacements leave valid JSON, and then the values are compared instead of the messages.
      std::string changed = text;
      changed[at] = c;
      ExpectLibraryOutcome(changed);
    }
  }
}

}  // namespace
