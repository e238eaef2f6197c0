#pragma once
// The cross-promotion client's settings asset, built into the app as the
// resource "Trova_Settings" (content/assets/Trova_Settings.json).
//
// baseURL is the base address of the makers' server, ending in "/Trova/" in
// its default form; "{content}" in it stands for the absolute path of the
// app's content folder (percent-encoded where needed), so the shipped settings,
// "file://{content}/crosspromo/", read the offline copy under content/crosspromo. The time-outs bound every request of the client.
#include <string>

#include "engine/core/ScriptableObject.h"
#include "src/crosspromo/TrovaConstants.h"

namespace Trova {

class Trova_Settings_Data : public Engine::ScriptableObject {
 public:
  static constexpr const char* k_ResourceName = "Trova_Settings";

  std::string gameName;  // the game's own name on the makers' server
  std::string baseURL = Constants::domainURL;
  double connectTimeoutSeconds = 10;
  double requestTimeoutSeconds = 30;

  template <class S>
  static void Describe(S& s) {
    s.Field("gameName", &Trova_Settings_Data::gameName);
    s.Field("baseURL", &Trova_Settings_Data::baseURL);
    s.Field("connectTimeoutSeconds", &Trova_Settings_Data::connectTimeoutSeconds);
    s.Field("requestTimeoutSeconds", &Trova_Settings_Data::requestTimeoutSeconds);
  }
};

}  // namespace Trova
