#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Registry.h"

namespace Engine {

// Reads and parses a content file (a scene, the build list, a settings asset);
// DataError naming the file when it cannot be read, breaks the limits of
// ContentLimits.h (checked before it is parsed) or is not valid JSON.
Json ReadJsonFile(const std::filesystem::path& path);

// The text of a content file, unparsed: the same errors as ReadJsonFile for a
// file that is missing, not a regular file, over the size limit or unreadable.
std::string ReadContentText(const std::filesystem::path& path);

}  // namespace Engine
