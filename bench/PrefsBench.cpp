// Costs of the preferences store: a read (memory only), a write-through write,
// a write followed by Save (what the game pays at pause and quit), creating a
// new store (what a first launch pays before its first frame), and the way
// out: a save followed by a checkpoint.
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class BenchStore {
 public:
  explicit BenchStore(const char* name)
      : m_Folder(fs::temp_directory_path() / ("snug-prefs-bench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(m_Folder);
    m_Store.emplace(m_Folder / "prefs.db");
  }
  ~BenchStore() {
    m_Store.reset();
    std::error_code ec;
    fs::remove_all(m_Folder, ec);
  }
  Engine::PrefsStore& store() { return *m_Store; }

 private:
  fs::path m_Folder;
  std::optional<Engine::PrefsStore> m_Store;
};

// A typical preferences file holds a few dozen keys.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("settings/key-" + std::to_string(i));
  return keys;
}

void BM_PrefsRead(benchmark::State& state) {
  BenchStore bench("read");
  const std::vector<std::string> keys = Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) bench.store().SetInt(keys[i], static_cast<int>(i));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store().GetInt(keys[next]));
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsWrite(benchmark::State& state) {
  BenchStore bench("write");
  const std::vector<std::string> keys = Keys();
  int value = 0;
  for (auto _ : state) {
    bench.store().SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
    ++value;
  }
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsWriteSave(benchmark::State& state) {
  BenchStore bench("write-save");
  const std::vector<std::string> keys = Keys();
  int value = 0;
  for (auto _ : state) {
    bench.store().SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
    bench.store().Save();
    ++value;
  }
}
BENCHMARK(BM_PrefsWriteSave);

// A new store in an empty folder, with its first write; the folder is made and
// removed outside the timing. Folders on the system's temporary disk, so the
// figure includes whatever syncs the creation makes.
void BM_PrefsCreate(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("snug-prefs-bench-" + std::to_string(::getpid()) + "-create");
  std::optional<Engine::PrefsStore> store;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    fs::create_directories(root);
    state.ResumeTiming();
    store.emplace(root / "prefs.sqlite");
    store->SetInt("launches", 1);
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_PrefsCreate)->Unit(benchmark::kMicrosecond);

void BM_PrefsSaveCheckpoint(benchmark::State& state) {
  BenchStore bench("save-checkpoint");
  const std::vector<std::string> keys = Keys();
  int value = 0;
  for (auto _ : state) {
    bench.store().SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
    bench.store().Save();
    bench.store().Checkpoint();
    ++value;
  }
}
BENCHMARK(BM_PrefsSaveCheckpoint)->Unit(benchmark::kMicrosecond);

}  // namespace
