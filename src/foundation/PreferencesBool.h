#pragma once
// A boolean in the preferences store, kept as the integer 1 (true) or 0 (false).
#include <string_view>

namespace BrevikSDKSlim {

class PreferencesBool {
 public:
  PreferencesBool() = delete;
  // With the key stored: true exactly when the stored integer is 1 (so 2 reads
  // false). Without it: i_Default.
  static bool GetBool(std::string_view key, bool i_Default);
  static void SetBool(std::string_view key, bool state);
};

}  // namespace BrevikSDKSlim
