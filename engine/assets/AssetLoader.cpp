/*
 * Turns asset keys into parsed JSON templates, reading files on a worker thread and finishing
 * requests on the main thread. LoadAssetAsync resolves the key, queues a job and returns a handle;
 * WorkerLoop takes jobs in order, Run reads and parses the file, and Complete publishes the posted
 * Outcome in the shared entry. m_Lock guards the queue, the read budget and the worker's flags,
 * and two condition variables signal work and idleness. RefillBudget runs as a frame step, so the
 * pace of frames limits how fast the worker reads.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

constexpr std::size_t k_ChunkBytes = 64 * 1024;

// What the worker found, handed to the main thread.
struct Outcome {
  // Starts as a failure, so the error paths need to fill in the text alone, and success has to be
  // set explicitly.
  bool succeeded = false;
  std::shared_ptr<const Json> value;
  std::string error;
};

std::string Describe(const std::string& key) { return "LoadAssetAsync(\"" + key + "\")"; }

// Main thread: finishes an entry with what the worker found.
void Complete(const std::shared_ptr<detail::AssetEntry>& entry, Outcome& outcome) {
  // A second completion must not overwrite the first: the destructor marks open entries done, so
  // an outcome posted before shutdown and run afterwards changes nothing.
  if (entry->done || entry->holds == 0) return;  // dropped meanwhile
  entry->done = true;
  if (outcome.succeeded) {
    entry->status = AsyncOperationStatus::Succeeded;
    entry->result = std::move(outcome.value);
    return;
  }
  entry->status = AsyncOperationStatus::Failed;
  entry->error = std::move(outcome.error);
  // A failed load is not shared: the next request of the key tries again.
  if (auto cache = entry->cache.lock()) cache->Forget(*entry);
  Logger::Default().LogError(entry->error);
}

}  // namespace

AssetLoader::AssetLoader(Runtime& runtime)
    : m_Runtime(runtime), m_ContentDir(runtime.contentDir()), m_Cache(std::make_shared<detail::AssetCache>()) {
  runtime.AddFrameSystem([this](const TimeState&) { RefillBudget(); }, FramePhase::AssetLoading,
                         "asset loader read budget");
  runtime.AddWorkerWait([this] { WaitForIdle(); }, FramePhase::AssetLoading, "asset loader worker wait");
}

AssetLoader::~AssetLoader() {
  {
    // The lock must be released again before the join below, because the worker needs it to see
    // m_Stop and return.
    std::lock_guard lock(m_Lock);
    m_Stop = true;
    m_Jobs.clear();
  }
  m_Wake.notify_all();
  m_Idle.notify_all();
  // Not joinable when no request ever started the thread. After the join the worker can no longer
  // touch the members or the cache.
  if (m_Worker.joinable()) m_Worker.join();
  // Requests still open now never finish: whoever holds them learns why.
  for (auto& [key, entry] : m_Cache->byKey) {
    if (entry->done) continue;
    entry->done = true;
    entry->status = AsyncOperationStatus::Failed;
    entry->error = Describe(key) + ": the asset loader shut down before " + entry->path + " was loaded";
  }
}

AssetLoader& AssetLoader::Current() { return Runtime::Current().Service<AssetLoader>(); }

// ---------------------------------------------------------------- requests

AssetHandle AssetLoader::LoadAssetAsync(const std::string& key) {
  // Matches finished entries and those still in flight alike: each caller gets a hold of its own
  // on the same entry, and no second job is queued.
  if (auto it = m_Cache->byKey.find(key); it != m_Cache->byKey.end()) return AssetHandle(detail::Hold(it->second));

  std::string path, error;
  if (!ResolveKey(key, path, error)) return FailAtOnce(key, std::move(error));

  auto entry = std::make_shared<detail::AssetEntry>();
  entry->key = key;
  entry->path = path;
  entry->cache = m_Cache;
  // The hold is taken before the job is queued, so the worker does not meet an entry that nobody
  // holds yet.
  AssetHandle handle(detail::Hold(entry));
  try {
    std::lock_guard lock(m_Lock);
    m_Jobs.push_back(Job{entry, m_ContentDir / path});
    // Started under m_Lock because WaitForIdle tests joinable() under the same lock. The new
    // thread blocks on that lock in WorkerLoop until this scope ends, then finds the job queued.
    if (!m_Worker.joinable()) m_Worker = std::thread(&AssetLoader::WorkerLoop, this);
  } catch (const std::exception& e) {
    std::lock_guard lock(m_Lock);
    m_Jobs.clear();
    entry->abandoned = true;
    return FailAtOnce(key, Describe(key) + ": the loading thread could not start: " + e.what());
  }
  // Entered in the map only once the job is queued and the thread runs, so a failed start leaves
  // no entry behind that would stay in flight and be shared by later requests.
  m_Cache->byKey[key] = entry;
  m_Wake.notify_all();
  return handle;
}

// Builds an entry that is already done and keeps it out of the cache, so the next request for the
// key resolves it afresh instead of finding this failure.
AssetHandle AssetLoader::FailAtOnce(const std::string& key, std::string error) {
  auto entry = std::make_shared<detail::AssetEntry>();
  entry->key = key;
  entry->done = true;
  entry->status = AsyncOperationStatus::Failed;
  entry->error = std::move(error);
  Logger::Default().LogError(entry->error);
  return AssetHandle(detail::Hold(entry));
}

bool AssetLoader::ResolveKey(const std::string& key, std::string& path, std::string& error) {
  if (!m_Keys) {
    // Read at the first request and kept; a missing or broken index is read
    // again at the next request.
    const auto file = m_ContentDir / k_KeyIndexPath;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = Describe(key) + ": cannot read the key index " + k_KeyIndexPath + " (" + file.string() + ")";
      return false;
    }
    Json index;
    try {
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      index = ParseContent(text, std::string("the key index ") + k_KeyIndexPath + " (" + file.string() + ")");
    } catch (const DataError& e) {
      error = Describe(key) + ": " + e.what();
      return false;
    }
    if (!index.is_object()) {
      error = Describe(key) + ": the key index " + k_KeyIndexPath + " must be an object of keys and paths";
      return false;
    }
    // Filled as a local and moved into m_Keys after the last entry has passed. An index with one
    // bad entry therefore leaves m_Keys unset, not half filled.
    std::unordered_map<std::string, std::string> keys;
    for (const auto& [name, value] : index.items()) {
      if (!value.is_string()) {
        error = Describe(key) + ": the key index " + k_KeyIndexPath + ": the entry \"" + name +
                "\" must be a path string";
        return false;
      }
      keys.emplace(name, value.get<std::string>());
    }
    m_Keys = std::move(keys);
  }
  const auto it = m_Keys->find(key);
  if (it == m_Keys->end()) {
    error = Describe(key) + ": no asset has this key in " + k_KeyIndexPath;
    return false;
  }
  path = it->second;
  return true;
}

bool AssetLoader::IsInMemory(const std::string& key) const {
  const auto it = m_Cache->byKey.find(key);
  // An entry in flight is in the map too, so being found is not enough: it must be done and have
  // succeeded.
  return it != m_Cache->byKey.end() && it->second->done && it->second->status == AsyncOperationStatus::Succeeded;
}

GameObject* AssetLoader::Instantiate(const Json& objectTemplate, Transform* parent) {
  return InstantiateTemplate(objectTemplate, parent);
}

GameObject* AssetLoader::Instantiate(const Json& objectTemplate, Transform* parent, TemplateBuild& build) {
  return InstantiateTemplate(objectTemplate, parent, build);
}

// ---------------------------------------------------------------- read budget

std::size_t AssetLoader::bytesPerFrame() const {
  std::lock_guard lock(m_Lock);
  return m_BytesPerFrame;
}

void AssetLoader::setBytesPerFrame(std::size_t bytes) {
  {
    std::lock_guard lock(m_Lock);
    m_BytesPerFrame = bytes;
    // The new limit applies within the current frame, whatever was already read in it.
    m_Budget = bytes;
    m_WaitingForBudget = false;  // it has work again; idle only once it waits anew
  }
  m_Wake.notify_all();
}

void AssetLoader::RefillBudget() {
  // Called every frame: only a worker that waits for budget is woken, so a
  // frame with nothing to load wakes no thread.
  bool waiting = false;
  {
    std::lock_guard lock(m_Lock);
    // Set, not added to: unused budget does not carry over. With 1000 bytes per frame and 300
    // used, the next frame has 1000 again, not 1700.
    m_Budget = m_BytesPerFrame;
    waiting = m_WaitingForBudget;
    // Cleared here and not left to the worker: a WaitForIdle later in the frame could otherwise
    // see the old flag and return before the worker had used the new budget.
    m_WaitingForBudget = false;  // as above
  }
  if (waiting) m_Wake.notify_all();
}

// Hands out at most what is left of the frame's budget, so a chunk can be cut short. With 100000
// bytes left, a request for 65536 gets all of it, the next gets the remaining 34464, and the one
// after that waits for a refill.
std::size_t AssetLoader::TakeBudget(const detail::AssetEntry& entry, std::size_t wanted) {
  std::unique_lock lock(m_Lock);
  // A loop, since m_Wake also signals new jobs and may wake spuriously; each wake checks all the
  // reasons again. A limit of 0 must be tested apart from m_Budget, which is then 0 as well and
  // would block forever.
  while (!m_Stop && !entry.abandoned.load() && m_BytesPerFrame != 0 && m_Budget == 0) {
    m_WaitingForBudget = true;
    // A worker out of budget counts as idle, so WaitForIdle has to be told now; it would otherwise
    // wait for a refill that comes with a later frame.
    m_Idle.notify_all();
    m_Wake.wait(lock);
  }
  m_WaitingForBudget = false;
  if (m_Stop || entry.abandoned.load()) return 0;
  if (m_BytesPerFrame == 0) return wanted;
  const std::size_t taken = std::min(wanted, m_Budget);
  m_Budget -= taken;
  return taken;
}

void AssetLoader::WaitForIdle() {
  std::unique_lock lock(m_Lock);
  m_Idle.wait(lock, [this] {
    // Both parts of the last test are needed: the queue is already empty while the worker is still
    // on its final job.
    return !m_Worker.joinable() || m_Stop || m_WaitingForBudget || (m_Jobs.empty() && !m_Busy);
  });
}

// ---------------------------------------------------------------- worker

void AssetLoader::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_Lock);
      m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
      if (m_Stop) return;
      job = std::move(m_Jobs.front());
      m_Jobs.pop_front();
      // Set under the same lock as the pop, so WaitForIdle cannot catch a moment when the job has
      // left the queue but the worker does not look busy.
      m_Busy = true;
    }
    try {
      Run(job);
    } catch (...) {
      // Run reports its own failures; this is memory running out and the like.
      auto outcome = std::make_shared<Outcome>();
      outcome->error = Describe(job.entry->key) + ": loading " + job.entry->path + " failed unexpectedly";
      // The lambda holds shared pointers to the entry and the outcome, so both outlive the job,
      // which is reset below.
      m_Runtime.PostToMainThread([entry = job.entry, outcome] { Complete(entry, *outcome); });
    }
    // Lets go of the entry before the worker reports idle, so it is not kept alive while the
    // thread sleeps waiting for the next job.
    job = Job{};
    {
      std::lock_guard lock(m_Lock);
      m_Busy = false;
    }
    m_Idle.notify_all();
  }
}

void AssetLoader::Run(const Job& job) {
  detail::AssetEntry& entry = *job.entry;
  auto outcome = std::make_shared<Outcome>();
  auto post = [&] { m_Runtime.PostToMainThread([entry = job.entry, outcome] { Complete(entry, *outcome); }); };
  const std::string where = Describe(entry.key) + ": ";
  const std::string file = entry.path + " (" + job.file.string() + ")";

  std::error_code ec;
  if (!std::filesystem::exists(job.file, ec)) {
    outcome->error = where + "cannot read " + file + ": no such file";
    return post();
  }
  if (!std::filesystem::is_regular_file(job.file, ec)) {
    outcome->error = where + "cannot read " + file + ": not a regular file";
    return post();
  }
  // The error code is checked before size is used, because file_size returns a huge value when it
  // fails.
  const auto size = std::filesystem::file_size(job.file, ec);
  std::ifstream in(job.file, std::ios::binary);
  if (ec || !in) {
    outcome->error = where + "cannot read " + file + (ec ? ": " + ec.message() : std::string(": cannot open it"));
    return post();
  }
  // Judged before a byte is read: an oversized file is refused at once.
  try {
    CheckContentSize(static_cast<std::size_t>(size), file);
  } catch (const DataError& e) {
    outcome->error = where + e.what();
    return post();
  }
  entry.size.store(size);

  std::string text(static_cast<std::size_t>(size), '\0');
  std::size_t offset = 0;
  // An empty file skips the loop without taking budget and goes on to the parser as empty text.
  while (offset < text.size()) {
    const std::size_t taken = TakeBudget(entry, std::min(k_ChunkBytes, text.size() - offset));
    // Nothing is posted here. On shutdown, the destructor marks the entries still in the cache as
    // failed.
    if (taken == 0) return;  // stopping, or every holder let go: nobody waits for it
    in.read(text.data() + offset, static_cast<std::streamsize>(taken));
    const auto got = static_cast<std::size_t>(in.gcount());
    offset += got;
    entry.bytesRead.store(offset);
    if (got < taken) break;  // shorter than it was a moment ago
  }
  // Tests bad() and not fail(), because a read that merely meets the end of the file sets the fail
  // bit as well, and that case is accepted.
  if (in.bad()) {
    outcome->error = where + "cannot read " + file + ": a read failed";
    return post();
  }
  // Cuts off the zero bytes left over when the file turned out shorter than its size said.
  text.resize(offset);
  // Checked once more so that no parse is spent on a request dropped during the last chunk.
  if (entry.abandoned.load()) return;

  // The same text as at an earlier load of this file: its parsed template serves.
  auto& parsed = m_Cache->parsed.byPath;
  const std::string fileKey = job.file.string();
  // Compares the whole text, not a time stamp, so an edited file is parsed again while an
  // unchanged one shares the earlier Json object.
  if (const auto it = parsed.find(fileKey); it != parsed.end() && it->second.text == text) {
    outcome->value = it->second.value;
    outcome->succeeded = true;
    return post();
  }

  Json value;
  try {
    value = ParseContent(text, file);
  } catch (const DataError& e) {
    outcome->error = where + e.what();
    return post();
  }
  if (!value.is_object()) {
    outcome->error = where + entry.path + " holds a JSON " + value.type_name() + ", not an object template";
    return post();
  }
  outcome->value = std::make_shared<const Json>(std::move(value));
  // Replaces the older text and template of this path, if any. The cache and the outcome share one
  // const Json, so the template is not copied.
  parsed.insert_or_assign(fileKey, detail::ParsedFiles::File{std::move(text), outcome->value});
  outcome->succeeded = true;
  post();
}

}  // namespace Engine
