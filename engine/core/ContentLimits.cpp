#include "engine/core/ContentLimits.h"

#include <algorithm>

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
  // The line is counted only for a message: a scan that finds nothing wrong
  // looks at each character once and at nothing but brackets and quotes.
  const auto lineAt = [&text](std::size_t at) {
    return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n'));
  };
  int depth = 0;
  const std::size_t size = text.size();
  for (std::size_t at = 0; at < size; ++at) {
    switch (text[at]) {
      case '"': {
        const std::size_t stringStart = at + 1;
        for (++at; at < size; ++at) {
          const char c = text[at];
          if (c == '"') break;
          if (c == '\\') {
            ++at;  // the escaped character is part of the string
            continue;
          }
          if (at - stringStart >= ContentLimits::k_MaxStringBytes)  // this character makes it one too long
            throw DataError(source + ": line " + lineAt(at) + ": a string longer than " +
                            std::to_string(ContentLimits::k_MaxStringBytes) + " bytes: " +
                            QuotePrefix(text.substr(stringStart, ContentLimits::k_QuotedPrefix + 1)));
        }
        break;
      }
      case '{':
      case '[':
        if (++depth > ContentLimits::k_MaxDepth)
          throw DataError(source + ": line " + lineAt(at) + ": arrays and objects nested deeper than " +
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
