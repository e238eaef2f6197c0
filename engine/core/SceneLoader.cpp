/*
 * Turns a scene name or build index into a path, a parsed file and finally a replaced scene.
 * Synchronous and asynchronous loads share BuildScenePath, ReadScene and ReplaceScene, and differ
 * in when they run and where an error goes: to the caller or the log for the first, into the
 * operation's shared state for the second. Reading comes before replacing on both paths, so a file
 * that cannot be read or parsed leaves the loaded scenes alone.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "engine/core/ContentFiles.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneBuilder.h"

namespace Engine {

// ---------------------------------------------------------------- the build list

std::filesystem::path Runtime::SceneLoader::BuildScenePath(int buildIndex) {
  const auto scenes = m_Runtime.contentDir() / "scenes";
  // An empty list counts as not read yet, so after a failed read the next call tries the file
  // again.
  if (m_BuildScenes.empty()) {
    const std::shared_ptr<const Json> read = m_Runtime.contentFiles().Read(scenes / "build.json");
    const Json& list = *read;
    if (!list.contains("scenes") || !list["scenes"].is_array())
      throw DataError("scenes/build.json: expected {\"scenes\": [names]}");
    for (const auto& name : list["scenes"]) m_BuildScenes.push_back(name.get<std::string>());
  }
  // With two scenes listed, 0 and 1 pass while -1 and 2 throw. The negative test has to come
  // before the cast below, which would turn -1 into a huge index.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildScenes.size()))
    throw DataError("no scene with build index " + std::to_string(buildIndex));
  return scenes / (m_BuildScenes[static_cast<std::size_t>(buildIndex)] + ".json");
}

int Runtime::SceneLoader::sceneCountInBuildSettings() {
  try {
    // Called only to fill m_BuildScenes. An empty list makes index 0 throw as well, and the count
    // is then 0.
    BuildScenePath(0);
  } catch (const DataError&) {
  }
  return static_cast<int>(m_BuildScenes.size());
}

int Runtime::SceneLoader::BuildIndexOf(const std::string& name) {
  // Fills the list before the search. Its DataError is swallowed there, so an unreadable list
  // shows up here as an unknown name.
  sceneCountInBuildSettings();
  // For a name listed twice the lowest index wins.
  auto it = std::find(m_BuildScenes.begin(), m_BuildScenes.end(), name);
  if (it == m_BuildScenes.end()) throw DataError("no scene named " + name + " in scenes/build.json");
  return static_cast<int>(it - m_BuildScenes.begin());
}

// ---------------------------------------------------------------- synchronous loads

void Runtime::SceneLoader::LoadScene(int buildIndex) {
  // Only the index is remembered, so a second request in the same frame replaces the first. A bad
  // index is then found in the load step and logged, not thrown to the caller.
  if (m_Runtime.insideFrame()) m_PendingLoad = buildIndex;
  else LoadNow(buildIndex);
}

// The name is resolved at the request, so an unknown one throws to the caller even inside a frame.
void Runtime::SceneLoader::LoadScene(const std::string& name) { LoadScene(BuildIndexOf(name)); }

void Runtime::SceneLoader::LoadNow(int buildIndex) {
  const auto path = BuildScenePath(buildIndex);
  ReplaceScene(buildIndex, path, ReadScene(path));
}

// ---------------------------------------------------------------- the check's parses

void Runtime::SceneLoader::CheckFile(const std::filesystem::path& file) {
  const std::string source = file.string();
  ContentFileCache::TextRead read = ContentFileCache::ReadText(file);
  Json data = ParseContent(read.text, source);
  m_Runtime.CheckSceneData(data, source);
  // Reached only when parsing and checking did not throw. The key is the path's text, which
  // ReadScene has to be given in the same spelling to find the entry; a second check of the file
  // replaces the first.
  m_CheckedFiles.insert_or_assign(source, CheckedFile{std::move(read), std::move(data)});
}

Json Runtime::SceneLoader::ReadScene(const std::filesystem::path& path) {
  const std::string source = path.string();
  const auto checked = m_CheckedFiles.find(source);
  if (checked == m_CheckedFiles.end()) return ParseContent(ReadContentText(path), source);
  // Taken once: the parse is not kept for the run, and a file changed since
  // the check is parsed (and judged) anew.
  CheckedFile kept = std::move(checked->second);
  // The entry was moved out before this, because erasing destroys it and invalidates the iterator.
  m_CheckedFiles.erase(checked);
  if (ContentFileCache::StillHolds(path, kept.read)) return std::move(kept.data);
  // The stamp did not settle it, so the text decides: a file rewritten with identical content
  // still reuses the parse.
  std::string text = ReadContentText(path);
  if (kept.read.text == text) return std::move(kept.data);
  return ParseContent(text, source);
}

void Runtime::SceneLoader::ReplaceScene(int buildIndex, const std::filesystem::path& path, const Json& data) {
  // A scene without a "name" key is called after its file: scenes/Game.json gives "Game".
  Scene& scene = m_Runtime.CreateScene(data.value("name", path.stem().string()));
  // Set before Instantiate, which runs Awake and OnEnable, so those steps already see the scene's
  // build index.
  scene.m_BuildIndex = buildIndex;
  m_Runtime.m_SceneBuilder->Instantiate(scene, data, path.string());
}

void Runtime::SceneLoader::RunLoadStep() {
  if (m_PendingLoad >= 0) {
    // Cleared before loading: a LoadScene called from the new scene's Awake stores its own index
    // here, and clearing afterwards would lose it. A failed load is not retried either.
    const int index = std::exchange(m_PendingLoad, -1);
    try {
      LoadNow(index);
    } catch (...) {
      // The error stops here so that the asynchronous loads below still get their turn.
      ReportCallbackException(m_Runtime.logger(), "scene load");
    }
  }
  RunAsyncLoads();
}

// ---------------------------------------------------------------- asynchronous loads

SceneLoadOperation Runtime::SceneLoader::LoadSceneAsync(const std::string& name) {
  AsyncLoad load;
  load.byName = true;
  load.name = name;
  return Queue(std::move(load));
}

SceneLoadOperation Runtime::SceneLoader::LoadSceneAsync(int buildIndex) {
  AsyncLoad load;
  load.buildIndex = buildIndex;
  return Queue(std::move(load));
}

SceneLoadOperation Runtime::SceneLoader::Queue(AsyncLoad load) {
  load.state = std::make_shared<SceneLoadOperation::State>();
  // The handle takes its share of the state before load is moved into the queue.
  SceneLoadOperation operation(load.state);
  m_AsyncLoads.push_back(std::move(load));
  return operation;
}

void Runtime::SceneLoader::Finish(AsyncLoad& load, std::string error) {
  if (!error.empty()) m_Runtime.logger().LogError("asynchronous scene load failed: " + error);
  load.state->error = std::move(error);
  load.state->progress = 1.0f;
  load.state->done = true;
}

// Finds and parses the scene file; on failure the operation is finished with the error.
bool Runtime::SceneLoader::Read(AsyncLoad& load) {
  try {
    // Resolved here and not at the request, so an unknown name ends the operation instead of
    // throwing to whoever asked.
    if (load.byName) load.buildIndex = BuildIndexOf(load.name);
    load.path = BuildScenePath(load.buildIndex);
    load.data = ReadScene(load.path);
    if (!load.data.is_object()) throw DataError(load.path.string() + ": a scene file holds a JSON object");
  } catch (const std::exception& e) {
    Finish(load, e.what());
    return false;
  }
  load.read = true;
  load.state->progress = 0.9f;
  return true;
}

// One operation at a time, front first: failed reads drop out at once, the front
// one waits for its activation, and at most one scene is replaced per frame.
void Runtime::SceneLoader::RunAsyncLoads() {
  while (!m_AsyncLoads.empty()) {
    AsyncLoad& front = m_AsyncLoads.front();
    // The read flag keeps a load that waits for activation from reading its file again each frame.
    // With a broken load, A and B queued and activation allowed, one step drops the broken one and
    // replaces the scene with A; B waits for the next frame.
    if (!front.read && !Read(front)) {
      m_AsyncLoads.pop_front();
      continue;
    }
    if (!front.state->allowActivation) return;
    // Taken off the queue first: the new scene's creation steps may queue more loads.
    AsyncLoad load = std::move(front);
    m_AsyncLoads.pop_front();
    std::string error;
    try {
      ReplaceScene(load.buildIndex, load.path, load.data);
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown error while building " + load.path.string();
    }
    load.data = Json();
    Finish(load, std::move(error));
    // Leaves after a failed build too, since the old scenes may already be gone and the frame's
    // one replacement is used up.
    return;
  }
}

}  // namespace Engine

