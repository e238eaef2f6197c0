#include "engine/core/ContentLimits.h"

namespace Engine {
namespace {

// The parser's own message can quote what it last read, which may be a long
// string: a message keeps this much of it.
constexpr std::size_t k_MaxParserMessage = 240;

std::string Cut(std::string text, std::size_t most) {
  if (text.size() <= most) return text;
  text.resize(most);
  return text + "...";
}

}  // namespace

void CheckContentSize(std::size_t bytes, const std::string& source) {
  if (bytes > ContentLimits::k_MaxFileBytes)
    throw DataError(source + ": the file holds " + std::to_string(bytes) + " bytes, more than the " +
                    std::to_string(ContentLimits::k_MaxFileBytes) + " a content file may hold");
}

void CheckContentLimits(std::string_view text, const std::string& source) {
  int depth = 0;
  std::size_t line = 1;
  bool inString = false;
  bool escaped = false;
  std::size_t stringStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') ++line;
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      } else if (at - stringStart >= ContentLimits::k_MaxStringBytes) {  // this character makes it one too long
        throw DataError(source + ": line " + std::to_string(line) + ": a string longer than " +
                        std::to_string(ContentLimits::k_MaxStringBytes) + " bytes: " +
                        QuotePrefix(text.substr(stringStart, ContentLimits::k_QuotedPrefix + 1)));
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        stringStart = at + 1;
        break;
      case '{':
      case '[':
        if (++depth > ContentLimits::k_MaxDepth)
          throw DataError(source + ": line " + std::to_string(line) + ": arrays and objects nested deeper than " +
                          std::to_string(ContentLimits::k_MaxDepth) + " levels");
        break;
      case '}':
      case ']':
        --depth;
        break;
      default:
        break;
    }
  }
}

Json ParseContent(std::string_view text, const std::string& source) {
  CheckContentSize(text.size(), source);
  CheckContentLimits(text, source);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw DataError(source + ": not valid JSON: " + Cut(e.what(), k_MaxParserMessage));
  }
}

}  // namespace Engine
