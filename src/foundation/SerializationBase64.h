#pragma once
// Base64 text of bytes: the standard alphabet of RFC 4648 with "=" padding.
#include <string>
#include <string_view>

#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim {

class ConversionExtensions {
 public:
  ConversionExtensions() = delete;

  // "" for no bytes.
  static std::string ToBase64(ByteView data);
  // The inverse of ToBase64. Only its canonical output is accepted: a length
  // that is a multiple of four, alphabet characters only (no blanks or line
  // breaks), "=" only as one or two final characters, and zero bits in the
  // unused low bits of the last character. Anything else is a
  // SerializationError, so one text always stands for one byte string.
  static Bytes FromBase64(std::string_view data);
};

}  // namespace BrevikSDKSlim
