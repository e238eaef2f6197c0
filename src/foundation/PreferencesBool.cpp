/*
 * Booleans go through the preferences store as integers; the default applies only when the key is
 * missing, not when 0 is stored.
 */
#include "src/foundation/PreferencesBool.h"

#include "engine/prefs/PlayerPrefs.h"

namespace BrevikSDKSlim {

bool PreferencesBool::GetBool(std::string_view key, bool i_Default) {
  if (!Engine::PlayerPrefs::HasKey(key)) return i_Default;
  return Engine::PlayerPrefs::GetInt(key) == 1;
}

void PreferencesBool::SetBool(std::string_view key, bool state) { Engine::PlayerPrefs::SetInt(key, state ? 1 : 0); }

}  // namespace BrevikSDKSlim
