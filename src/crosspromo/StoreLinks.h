#pragma once
// Opening the store links of promoted apps. A link reaches the system's URL
// opener only when it is a store link of the expected form:
//   https://play.google.com/store/apps/details?id=<package>[&<query>]
//   market://details?id=<package>[&<query>]        (what the attribution service generates)
//   https://apps.apple.com/[<country>/]app/[<name>/]id<digits>[?<query>]
// with a plain package name and a query of URL-safe characters only. Any other
// link is refused with a log line naming it, and nothing is opened.
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

bool IsStoreLink(std::string_view link);
// True when the link was opened.
bool OpenStoreLink(const std::string& link);

}  // namespace BrevikSDKSlim
