/*
 * Cuts a title to 40 bytes and replaces each byte outside the allowed set.
 */
#include "src/crosspromo/CrossPromoNames.h"

namespace BrevikSDKSlim {
namespace {

constexpr std::size_t k_MaxPartLength = 40;

bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-_.()!?").find(c) != std::string_view::npos;
}

}  // namespace

std::string CrossPromoEventPart(std::string_view title) {
  std::string part;
  // Works byte by byte: "My Game: 2" gives "My_Game__2", and a two-byte UTF-8 letter gives "__".
  for (const char c : title.substr(0, k_MaxPartLength)) part += Allowed(c) ? c : '_';
  return part.empty() ? "_" : part;
}

}  // namespace BrevikSDKSlim
