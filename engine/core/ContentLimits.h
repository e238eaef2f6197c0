#pragma once
// Limits on content files (scenes, the build list, settings assets, room
// templates, the key index), checked before a file is parsed, so that hostile
// or broken input gives a clear error instead of a crash or a hang: the JSON
// parser recurses once per nesting level, so the depth is counted by a cheap
// scan before the parser ever sees the text.
//
//   const Json data = Engine::ParseContent(text, "content/rooms/Kitchen.json");
//
// Every message names the source and, where it quotes a value, only its first
// k_QuotedPrefix characters (QuotePrefix in Registry.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"

namespace Engine {

struct ContentLimits {
  static constexpr std::size_t k_MaxFileBytes = std::size_t{16} << 20;  // the game scene is under 200 KiB
  static constexpr int k_MaxDepth = 128;                                // arrays and objects inside each other
  static constexpr std::size_t k_MaxStringBytes = 16 * 1024;            // one string or key, as written
  static constexpr std::size_t k_QuotedPrefix = 40;                     // characters of a bad value in a message
  static constexpr int k_MaxObjectDepth = 64;  // scene objects as children of each other (SceneBuilder.h)
};

// DataError "<source>: ..." for a file larger than k_MaxFileBytes.
void CheckContentSize(std::size_t bytes, const std::string& source);

// DataError "<source>: line L: ..." when the text nests deeper than
// k_MaxDepth or holds a string longer than k_MaxStringBytes. Counts brackets
// outside strings only; it does not judge the JSON otherwise (the parser does).
void CheckContentLimits(std::string_view text, const std::string& source);

// Checks the size and the limits, then parses; DataError "<source>: not valid
// JSON: ..." for a parse error (the parser's text cut short).
Json ParseContent(std::string_view text, const std::string& source);

// The same checks, errors and value as ParseContent, by the JSON library's
// parse alone: what ParseContent falls back on when the quick parse
// (PlainJson.h) gives up. Kept callable so the two can be compared.
Json ParseContentWithLibrary(std::string_view text, const std::string& source);

}  // namespace Engine
