/*
 * Decides whether a link has one of the accepted store forms and hands it to the system opener
 * only then. IsStoreLink picks the form by its prefix and passes what follows to the matching
 * checker. The checkers work from lists of allowed characters, so a colon, a space or a slash
 * inside the query ends in refusal.
 */
#include "src/crosspromo/StoreLinks.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/services/UrlOpener.h"
#include "src/crosspromo/TrovaConstants.h"

namespace BrevikSDKSlim {
namespace {

constexpr std::size_t k_MaxLinkLength = 2048;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsPackageChar(char c) { return IsAlnum(c) || c == '_' || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Unreserved characters, percent-escapes and the query's own separators.
bool IsQueryChar(char c) { return IsAlnum(c) || std::string_view("-._~%=&+").find(c) != std::string_view::npos; }
bool IsPathPiece(std::string_view piece) {
  return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return IsAlnum(c) || c == '-'; });
}

// "<package>[&<query>]"
bool IsAndroidRest(std::string_view rest) {
  // Without an ampersand amp is npos: the package is then the whole rest and the query stays
  // empty, which all_of accepts. In "com.a.b&x=1" the package is "com.a.b" and the query "&x=1",
  // its ampersand kept.
  const std::size_t amp = rest.find('&');
  const std::string_view package = rest.substr(0, amp);
  if (package.empty() || package.front() == '.' || !std::all_of(package.begin(), package.end(), IsPackageChar))
    return false;
  const std::string_view query = amp == std::string_view::npos ? std::string_view() : rest.substr(amp);
  return std::all_of(query.begin(), query.end(), IsQueryChar);
}

// "[<country>/]app/[<name>/]id<digits>[?<query>]"
bool IsAppStoreRest(std::string_view rest) {
  const std::size_t question = rest.find('?');
  const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  if (!std::all_of(query.begin(), query.end(), IsQueryChar)) return false;
  std::string_view path = rest.substr(0, question);
  std::size_t pieces = 0;
  bool sawApp = false;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view piece = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Four pieces make the longest form: "us/app/some-game/id123". An empty piece, as from a
    // double slash, is refused here too.
    if (!IsPathPiece(piece) || ++pieces > 4) return false;
    if (piece == "app") sawApp = true;
    // Only a piece with no slash after it can be the last, so "app/id123/" leaves the loop and is
    // refused. The size test keeps out a bare "id" without digits.
    if (path.empty() && slash == std::string_view::npos) {
      return sawApp && piece.size() > 2 && piece.starts_with("id") &&
             std::all_of(piece.begin() + 2, piece.end(), IsDigit);
    }
  }
  return false;
}

}  // namespace

bool IsStoreLink(std::string_view link) {
  if (link.size() > k_MaxLinkLength) return false;
  for (const std::string_view prefix : {std::string_view(Trova::Constants::playstoreLink),
                                        std::string_view("market://details?id=")})
    if (link.starts_with(prefix)) return IsAndroidRest(link.substr(prefix.size()));
  constexpr std::string_view k_AppStore = "https://apps.apple.com/";
  if (link.starts_with(k_AppStore)) return IsAppStoreRest(link.substr(k_AppStore.size()));
  return false;
}

bool OpenStoreLink(const std::string& link) {
  if (!IsStoreLink(link)) {
    Engine::Logger::Default().LogWarning("cross-promotion: refused to open \"" + link.substr(0, 80) +
                                         "\": not a store link");
    return false;
  }
  // The true below means that the link was handed over; no result of the opener is looked at.
  Engine::Services::UrlOpener::Open(link);
  return true;
}

}  // namespace BrevikSDKSlim
