#pragma once
// Checks a content folder before anything plays, so that a fault in the
// scenes or the settings assets ends a run at once with a message naming the
// file (under the folder as the user gave it), the object path and the key,
// instead of surfacing later as a game that cannot go on. Rooms are not
// checked here: each is checked when it loads, as on a device, and a room
// that fails is a failed room load.
//
//   Engine::CheckContentFolder(options.contentDir);  // before a runtime is made
//   Engine::CheckContent(runtime);                   // on the runtime's content
#include <filesystem>

namespace Engine {

class Runtime;

// DataError when the folder is missing.
void CheckContentFolder(const std::filesystem::path& contentDir);

// Requires the scenes and assets folders and scenes/build.json, builds every scene of the build list without waking anything, loads every
// settings asset under assets/ through the registry and reads the key index
// (an object of key and path strings). Throws DataError at the first fault.
void CheckContent(Runtime& runtime);

}  // namespace Engine
