#pragma once
// A quick parse of the JSON that content files are written in: printable
// ASCII strings without escapes, numbers, words, arrays and objects, within
// the depth and string limits of ContentLimits.h. It builds exactly the value
// the JSON library's own parse builds (the same types: a non-negative integer
// is unsigned, a negative one signed, "-0" a signed 0, a number with a fraction
// or an exponent or beyond 64 bits a float; of a key written twice the last
// value is kept), and gives up at anything else: an escape, a byte outside
// printable ASCII in a string, a float the conversion cannot give exactly, a
// limit reached, or text that is not JSON. The caller then parses with the
// library, which gives every error its usual message.
//
//   if (std::optional<Json> value = Engine::ParsePlainJson(text)) return std::move(*value);
//   return Json::parse(text);  // the library's parse and its messages
#include <optional>
#include <string_view>

#include "engine/core/Registry.h"

namespace Engine {

// The value of `text`, or nothing when the text holds anything the quick
// parse does not handle (then the library's parse decides, errors included).
// When it gives a value, CheckContentLimits finds nothing wrong with the text.
std::optional<Json> ParsePlainJson(std::string_view text);

// True when two values are the same to the bit, which the library's equality
// does not ask: the same type at every level (an unsigned 1 is not a signed
// 1), floats of the same bits (0.0 is not -0.0), objects with the same keys.
// What the quick parse promises, as its tests and the fuzz targets check it.
bool SameJson(const Json& a, const Json& b);

}  // namespace Engine
