#pragma once
// The app id the attribution service expects for a promoted app, taken from
// its store link. An Android link gives its package name, an iOS link its
// numeric App Store id; anything else gives "".
#include <string>

namespace BrevikSDKSlim {

class GameId {
 public:
  // The id of an Android or an iOS store link, whichever the link is.
  static std::string ID(const std::string& gamelink);
  // The package name of "https://play.google.com/store/apps/details?id=<package>"
  // (a trailing "&hl=en" or other query dropped); "" for any other link.
  static std::string AndroidID(const std::string& gamelink);
  // The last path piece of an App Store link with every "id" removed
  // (".../app/id123" gives "123"); "" for any other link.
  static std::string IOS_ID(const std::string& gamelink);
};

}  // namespace BrevikSDKSlim
