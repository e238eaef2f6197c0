#pragma once
// Where the runner finds the game's content when no --content is given. An
// installed runner (<prefix>/bin/snug) reads the copy installed with it
// (<prefix>/share/snug/content); one run from the build tree has none beside
// it and reads the source tree's content folder.
#include <filesystem>

// The path of the running executable, from /proc/self/exe, else from argv[0];
// empty when neither resolves.
std::filesystem::path RunningExecutable(const char* argv0);

// `installed` (relative to the executable's folder) when that is a folder,
// else `fallback`.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& installed,
                                           const std::filesystem::path& fallback);
