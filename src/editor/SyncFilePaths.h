#pragma once
// The editor component that lists the project paths to keep in step between
// projects, each with a switch saying whether it takes part. The list is
// editor data; editor controls read it and switch entries off.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace BrevikSDKSlim {

struct FilePath {
  std::string Path;
  bool IsEnabled = true;

  FilePath() = default;
  FilePath(std::string i_Path, bool i_IsEnabled) : Path(std::move(i_Path)), IsEnabled(i_IsEnabled) {}
  bool operator==(const FilePath&) const = default;
};

class SyncFilePaths : public Engine::MonoBehaviour {
 public:
  // Any engine object the list belongs to (set in the editor).
  Engine::Ref<Engine::Object> FileObject;
  std::vector<FilePath> Paths;

  // Switches every entry off; the paths stay.
  void DisableAllFilesPath();
};

}  // namespace BrevikSDKSlim
