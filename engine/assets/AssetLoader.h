#pragma once
// Asynchronous loading of object templates by key (a runtime service).
//
// Keys map to files through the index content/assets/keys.json:
//   {"Room_0": "rooms/Room0.json", ...}   (paths relative to the content folder)
// A file holds one object template: the JSON of one scene object with its
// components and children, as scene files write their objects.
//
// Loading runs on one worker thread per loader, started by the first request
// and joined when the loader goes with its runtime (a load in flight is
// dropped). The worker reads the file in chunks, at most bytesPerFrame() bytes
// per frame (so that a large file shows its progress over a few frames), and
// parses it; the result is handed to the main thread through
// Runtime::PostToMainThread, so a handle completes in a frame's posted step,
// the same frame or a later one. The budget is refilled in the frame phase
// AssetLoading (Runtime.h); with the runtime's worker waits on
// (Runtime::setWaitForWorkers), WaitForIdle follows it in the same phase, so a
// load finishes in the same frame of every run.
//
// A key whose template is in memory (held by a handle not yet released)
// completes at once, inside LoadAssetAsync; so does a key in flight share the
// load under way. An unknown key fails at once; an unreadable file or invalid
// JSON fails when the worker gets to it. Every failure is also logged as an
// error, and leaves the loader usable.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ObjectTemplate.h"

namespace Engine {

class GameObject;
class Runtime;
class Transform;

namespace detail {
struct AssetCache;
struct AssetEntry;
}  // namespace detail

class AssetLoader {
 public:
  static constexpr const char* k_KeyIndexPath = "assets/keys.json";
  static constexpr std::size_t k_DefaultBytesPerFrame = std::size_t{1} << 20;

  explicit AssetLoader(Runtime& runtime);
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // The current runtime's loader.
  static AssetLoader& Current();

  AssetHandle LoadAssetAsync(const std::string& key);
  // Creates an instance of a template in the active scene (see ObjectTemplate.h).
  GameObject* Instantiate(const Json& objectTemplate, Transform* parent = nullptr);
  GameObject* Instantiate(const Json& objectTemplate, Transform* parent, TemplateBuild& build);

  // True while a finished template of the key is held by an unreleased handle.
  bool IsInMemory(const std::string& key) const;

  // The read budget of the worker per frame; 0 for no limit.
  std::size_t bytesPerFrame() const;
  void setBytesPerFrame(std::size_t bytes);

  // For tests and tools (and the runtime's worker wait): blocks until the worker
  // can do nothing more before the next frame (no request queued, or the one it
  // is on waits for the next frame's budget). What it finished by then has been
  // posted to the main thread and completes in the next posted step.
  void WaitForIdle();

 private:
  struct Job {
    std::shared_ptr<detail::AssetEntry> entry;
    std::filesystem::path file;
  };

  // The key's path in the index, or an error text.
  bool ResolveKey(const std::string& key, std::string& path, std::string& error);
  AssetHandle FailAtOnce(const std::string& key, std::string error);
  void RefillBudget();
  void WorkerLoop();
  void Run(const Job& job);
  // Waits for read budget; 0 when the loader stops or the request was dropped.
  std::size_t TakeBudget(const detail::AssetEntry& entry, std::size_t wanted);

  Runtime& m_Runtime;
  std::filesystem::path m_ContentDir;
  std::shared_ptr<detail::AssetCache> m_Cache;
  std::optional<std::unordered_map<std::string, std::string>> m_Keys;  // read at the first request

  mutable std::mutex m_Lock;          // guards everything below
  std::condition_variable m_Wake;     // the worker: a job, budget or stop
  std::condition_variable m_Idle;     // WaitForIdle
  std::deque<Job> m_Jobs;
  std::size_t m_BytesPerFrame = k_DefaultBytesPerFrame;
  std::size_t m_Budget = k_DefaultBytesPerFrame;
  bool m_Busy = false;
  bool m_WaitingForBudget = false;
  bool m_Stop = false;
  std::thread m_Worker;
};

// The static front for game code, on the current runtime's loader.
class Assets {
 public:
  static AssetHandle LoadAssetAsync(const std::string& key) { return AssetLoader::Current().LoadAssetAsync(key); }
  static void Release(AssetHandle& handle) { handle.Release(); }
  static GameObject* Instantiate(const Json& objectTemplate, Transform* parent = nullptr) {
    return AssetLoader::Current().Instantiate(objectTemplate, parent);
  }
  static GameObject* Instantiate(const Json& objectTemplate, Transform* parent, TemplateBuild& build) {
    return AssetLoader::Current().Instantiate(objectTemplate, parent, build);
  }
};

}  // namespace Engine
