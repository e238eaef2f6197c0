// Content files are judged before they are parsed: nesting depth (brackets
// outside strings only), string length and file size, each with its own
// message naming the source, and only a short prefix of a bad value quoted.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentLimits.h"

namespace {

using Engine::ContentLimits;
using Engine::DataError;

std::string Nested(int depth, const std::string& inner = "0") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

std::string ErrorOf(const std::string& text) {
  try {
    Engine::ParseContent(text, "rooms/Test.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return {};
}

TEST(ContentLimits, EachLimitHasItsOwnMessageAndTheTextJustInsideParses) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // empty: parses
  };
  const std::string longString(ContentLimits::k_MaxStringBytes + 1, 'x');
  const Case cases[] = {
      {"deepest allowed", Nested(ContentLimits::k_MaxDepth), ""},
      {"one level deeper", Nested(ContentLimits::k_MaxDepth + 1), "rooms/Test.json: line 1: arrays and objects nested deeper than 128"},
      {"100,000 levels", Nested(100000), "nested deeper than 128"},
      {"brackets inside strings do not count", Nested(2, "\"" + std::string(1000, '[') + "\""), ""},
      {"an escaped quote does not end a string", Nested(2, R"("\"[[[[[[[[" )"), ""},
      {"the line of the fault", "[\n\n" + Nested(200) + "]", "line 3: arrays"},
      {"a string at the limit", "[\"" + std::string(ContentLimits::k_MaxStringBytes, 'x') + "\"]", ""},
      {"a string past the limit", "[\"" + longString + "\"]", "a string longer than 16384 bytes: \"xxxx"},
      {"a key past the limit", "{\"" + longString + "\": 1}", "a string longer than"},
      {"invalid JSON", "{\"a\": ", "rooms/Test.json: not valid JSON"},
      {"too large", std::string(ContentLimits::k_MaxFileBytes + 1, ' '), "more than the 16777216 a content file may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf(c.text);
    if (*c.message == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 400);
      EXPECT_LT(error.size(), 400u) << "a message quotes only a short prefix";
    }
  }
}

TEST(ContentLimits, AQuotedValueIsCutToItsPrefixWithItsLength) {
  EXPECT_EQ(Engine::QuotePrefix("Lamp"), "\"Lamp\"");
  const std::string quoted = Engine::QuotePrefix(std::string(100 << 20, 'y'));
  EXPECT_EQ(quoted, "\"" + std::string(ContentLimits::k_QuotedPrefix, 'y') + "...\" (104857600 characters)");
}

// The parse reads the text without its layout space: a value must come out as
// written, and text that is not JSON must stay refused with the message the
// file as written gives (its line and column), tokens never running together.
TEST(ContentLimits, LayoutSpaceChangesNeitherAValueNorARefusal) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {"indented scene", "{\n  \"name\": \"Game\",\n\t\"objects\": [\r\n    { \"layer\" : 5 }\n  ]\n}\n", true},
      {"space inside strings stays", R"({"s": "a  \" b\t\\ ", "k y": [" ", "  x  "]})", true},
      {"numbers and words between brackets", "[ 1.5e3 , -2 , true , false , null ]", true},
      {"space around the whole value", "  \n {}  \n", true},
      {"two numbers do not become one", "[1 2]", false},
      {"a split word stays split", "{\"a\": tru e}", false},
      {"a sign apart from its digits", "[- 1]", false},
      {"two strings without a comma", "[\"a\" \"b\"]", false},
      {"a line break inside a string", "{\"a\": \"x\ny\"}", false},
      {"text after the value", "{\"a\": 1}\n  x", false},
      {"nothing but space", " \n\t ", false},
      {"an unterminated string", "{\"a\": \"open", false},
  };
  for (const Case& c : cases) {
    if (c.parses) {
      EXPECT_EQ(Engine::ParseContent(c.text, "rooms/Test.json"), Engine::Json::parse(c.text)) << c.name;
      continue;
    }
    std::string expected;
    try {
      const Engine::Json parsed = Engine::Json::parse(c.text);
      ADD_FAILURE() << c.name << ": the case must not be JSON, yet it parses to " << parsed.dump();
    } catch (const Engine::Json::exception& e) {
      expected = std::string("rooms/Test.json: not valid JSON: ") + e.what();
    }
    EXPECT_EQ(ErrorOf(c.text), expected) << c.name;
  }
}

}  // namespace
