#include "engine/core/ContentLimits.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/PlainJson.h"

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

// The scene files are written indented, and most of their bytes are the
// indentation: the parser reads a character at a time, so it is given the
// text without the white space around structural characters and strings. A
// run of white space between two other tokens (numbers, words) becomes one
// space, so no two tokens run together: the compact text parses to the same
// value exactly when the original parses at all.
std::string WithoutLayoutSpace(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  const auto standsAlone = [](char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
  };
  std::string out;
  out.reserve(text.size());
  const std::size_t size = text.size();
  for (std::size_t at = 0; at < size;) {
    const char c = text[at];
    if (c == '"') {
      // A string, escapes and all, as written.
      std::size_t end = at + 1;
      while (end < size && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, size);
      out.append(text.substr(at, end - at));
      at = end;
    } else if (isSpace(c)) {
      std::size_t next = at + 1;
      while (next < size && isSpace(text[next])) ++next;
      if (!out.empty() && next < size && !standsAlone(out.back()) && !standsAlone(text[next])) out += ' ';
      at = next;
    } else {
      out += c;
      ++at;
    }
  }
  return out;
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
  // Content as written parses quickly; the quick parse keeps the limits
  // itself, so what it accepts the scan would accept too. Anything else gets
  // the library's parse, with its checks and messages.
  if (std::optional<Json> plain = ParsePlainJson(text)) return std::move(*plain);
  return ParseContentWithLibrary(text, source);
}

Json ParseContentWithLibrary(std::string_view text, const std::string& source) {
  CheckContentSize(text.size(), source);
  CheckContentLimits(text, source);
  try {
    return Json::parse(WithoutLayoutSpace(text));
  } catch (const Json::exception&) {
    // Not valid JSON: the original text is parsed for the parser's own
    // message, whose place and quote are those of the file as written.
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw DataError(source + ": not valid JSON: " + Cut(e.what(), k_MaxParserMessage));
  }
}

}  // namespace Engine
