#pragma once
// The preferences store of the running app, in the static shape game code uses.
#include <string>
#include <string_view>

#include "engine/prefs/PrefsChange.h"

namespace Engine {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  // Hears every change of a stored value of the running app (PrefsStore::Listen).
  [[nodiscard]] static PrefsSubscription Listen(PrefsListener listener);
};

}  // namespace Engine
