/*
 * Forwards each call to the preferences store of the runtime that is current at that moment. No
 * store or value is kept here, so a current runtime is needed, and switching runtimes switches the
 * store that later calls reach.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace Engine {
namespace {
PrefsStore& Store() { return Runtime::Current().prefs(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }
// Destroying the returned handle ends the listening, so the caller must hold on to it for as long
// as changes matter. The listener is moved along rather than copied.
PrefsSubscription PlayerPrefs::Listen(PrefsListener listener) { return Store().Listen(std::move(listener)); }

}  // namespace Engine
