#pragma once
// Loads scenes by build index or name from content/scenes: scenes/build.json
// lists the scene names by build index ({"scenes": ["Splash", "Game"]}), and
// scenes/<name>.json holds each scene's data (see SceneBuilder.h).
//
// Loading replaces every loaded scene (and so every object not marked to survive
// loads) with the new one. A synchronous load asked for inside a frame happens
// in the frame's load step (step 11 in Runtime.h), as do the asynchronous loads,
// served one at a time in request order (SceneLoadOperation.h).
//
// A nested part of the runtime: it replaces the runtime's scenes.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ContentFiles.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Runtime::SceneLoader {
 public:
  explicit SceneLoader(Runtime& runtime) : m_Runtime(runtime) {}
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // The scenes in scenes/build.json; 0 when it cannot be read.
  int sceneCountInBuildSettings();
  // DataError for an unknown index or name, or a file that cannot be read or built.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Never throw: a bad name, index or file ends the operation with its error set.
  SceneLoadOperation LoadSceneAsync(const std::string& name);
  SceneLoadOperation LoadSceneAsync(int buildIndex);

  // Step 11 of the frame: a requested load, then the asynchronous loads.
  void RunLoadStep();

  // Reads, parses and checks a scene file (Runtime::CheckSceneFile) and keeps
  // the parse with the text it came from: the first load of that file whose
  // text is still the same takes it in place of a second parse, and drops it.
  void CheckFile(const std::filesystem::path& file);

 private:
  // An asynchronous load waiting in the queue; served front first.
  struct AsyncLoad {
    std::shared_ptr<SceneLoadOperation::State> state;
    bool byName = false;
    std::string name;     // requested by name: resolved when read
    int buildIndex = -1;  // requested by index, or the name's index once read
    bool read = false;
    std::filesystem::path path;
    Json data;
  };

  // A scene file parsed by the content check, until its first load takes it.
  struct CheckedFile {
    ContentFileCache::TextRead read;  // the file as the check read it
    Json data;
  };

  // The parsed scene file: the check's parse when the file is unchanged
  // (by its stamp when that tells, else by its text).
  Json ReadScene(const std::filesystem::path& path);
  std::filesystem::path BuildScenePath(int buildIndex);
  int BuildIndexOf(const std::string& name);
  void LoadNow(int buildIndex);
  void ReplaceScene(int buildIndex, const std::filesystem::path& path, const Json& data);
  SceneLoadOperation Queue(AsyncLoad load);
  void RunAsyncLoads();
  bool Read(AsyncLoad& load);
  void Finish(AsyncLoad& load, std::string error);

  Runtime& m_Runtime;
  std::vector<std::string> m_BuildScenes;  // read at the first use
  int m_PendingLoad = -1;                  // a synchronous load asked for inside a frame
  std::deque<AsyncLoad> m_AsyncLoads;
  std::unordered_map<std::string, CheckedFile> m_CheckedFiles;  // by path, at most one a scene file
};

}  // namespace Engine
