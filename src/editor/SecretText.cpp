/*
 * Decides which manifest values to hide and builds the text shown instead.
 */
#include "src/editor/SecretText.h"

#include <algorithm>
#include <cctype>

namespace BrevikSDKSlim {

bool IsSecretMetaDataName(std::string_view i_Name) {
  std::string lower(i_Name);
  // The unsigned char parameter matters: tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("key") != std::string::npos;
}

std::string MaskSecret(std::string_view i_Value) {
  // Sizes are in bytes; a 9-byte value shows 4.
  if (i_Value.size() <= 8) return std::string(i_Value.size(), '*');
  return std::string(i_Value.substr(0, 4)) + "\xE2\x80\xA6 (" + std::to_string(i_Value.size()) + " characters, hidden)";
}

}  // namespace BrevikSDKSlim
