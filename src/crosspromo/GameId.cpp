#include "src/crosspromo/GameId.h"

#include <string_view>

#include "src/crosspromo/TrovaConstants.h"

namespace BrevikSDKSlim {
namespace {

constexpr std::string_view k_AppStoreHost = "https://apps.apple.com/";

}  // namespace

std::string GameId::ID(const std::string& gamelink) {
  // An iOS link run through the Android rule would come out as a mangled
  // "package"; each kind of link has its own rule.
  if (gamelink.starts_with(k_AppStoreHost)) return IOS_ID(gamelink);
  return AndroidID(gamelink);
}

std::string GameId::AndroidID(const std::string& gamelink) {
  const std::string_view prefix = Trova::Constants::playstoreLink;
  if (!gamelink.starts_with(prefix)) return "";
  std::string_view id = std::string_view(gamelink).substr(prefix.size());
  // "&hl=en" and any other parameter after the package are not part of it.
  return std::string(id.substr(0, id.find('&')));
}

std::string GameId::IOS_ID(const std::string& gamelink) {
  if (!gamelink.starts_with(k_AppStoreHost)) return "";
  std::string_view path = std::string_view(gamelink).substr(0, gamelink.find_first_of("?#"));
  std::string last(path.substr(path.rfind('/') + 1));
  for (std::size_t at = last.find("id"); at != std::string::npos; at = last.find("id")) last.erase(at, 2);
  return last;
}

}  // namespace BrevikSDKSlim
