/*
 * Checks a name against explicit ASCII ranges, so the locale has no say.
 */
#include "src/crosspromo/TrovaNames.h"

namespace Trova {

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.';
    if (!plain) return false;
  }
  // Single inner dots pass, as in "a.b"; "a..b" is refused.
  return name.find("..") == std::string_view::npos;
}

}  // namespace Trova
