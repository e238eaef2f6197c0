#pragma once
// Internal records of the asset loader, shared by the loader and its handles.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetHandle.h"

namespace Engine::detail {

struct AssetCache;

// One load of one key. The worker thread writes only the atomics; everything
// else is the main thread's.
struct AssetEntry {
  std::string key;
  std::string path;  // as written in the key index, relative to the content folder

  std::atomic<std::uint64_t> bytesRead{0};
  std::atomic<std::uint64_t> size{0};
  std::atomic<bool> abandoned{false};  // released by every holder before it finished

  bool done = false;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  std::shared_ptr<const Json> result;  // shared with the worker's parsed files; never changed
  std::string error;
  int holds = 0;                    // unreleased handles
  std::weak_ptr<AssetCache> cache;  // where it is listed while it can be shared
};

// The files the worker has parsed, with the text each was parsed from. A file
// read again with the same text takes the parsed template in place of a second
// parse, so a room played many times in a run is parsed once; a file whose text
// changed is parsed anew, and one that fails is not kept (it fails again the same
// way). Bounded by the content folder's files. Worker thread only.
struct ParsedFiles {
  struct File {
    std::string text;
    std::shared_ptr<const Json> value;
  };
  std::unordered_map<std::string, File> byPath;
};

// The entries that a new request of their key shares: loads in flight and
// loaded templates, while held. Main thread only, apart from `parsed`.
struct AssetCache {
  std::unordered_map<std::string, std::shared_ptr<AssetEntry>> byKey;
  ParsedFiles parsed;  // the worker thread's only

  void Forget(const AssetEntry& entry) {
    auto it = byKey.find(entry.key);
    if (it != byKey.end() && it->second.get() == &entry) byKey.erase(it);
  }
};

struct AssetHandleState {
  std::shared_ptr<AssetEntry> entry;  // reset at release
  std::string key;
};

// Takes one hold of the entry.
inline std::shared_ptr<AssetHandleState> Hold(const std::shared_ptr<AssetEntry>& entry) {
  ++entry->holds;
  auto state = std::make_shared<AssetHandleState>();
  state->entry = entry;
  state->key = entry->key;
  return state;
}

}  // namespace Engine::detail
