#pragma once
// Names that come from the server (group names, app names, store ids) go into
// addresses, file names and opened links. Only plain names pass: 1 to 128
// letters, digits, '_', '-' and '.', not starting with '.' (so no "." or
// ".."), hence no separators, no percent-escapes, no blanks.
#include <string_view>

namespace Trova {

bool IsSafeName(std::string_view name);

}  // namespace Trova
