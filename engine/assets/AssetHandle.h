#pragma once
// The handle of one asynchronous asset request (AssetLoader::LoadAssetAsync).
//
// Each request holds the loaded data until its handle is released; a key's data
// is freed when every handle that requested it has been released. Copies of a
// handle stand for the same request: releasing one copy releases them all.
//
// Main thread only. A handle that is empty (never requested) or released reads
// as done with status None, no result and an error saying so, so that a wait on
// it never hangs.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::json;

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
struct AssetHandleState;
}

class AssetHandle {
 public:
  AssetHandle() = default;

  // From a request and not yet released.
  bool isValid() const;
  // The request has finished, one way or the other (always on the main thread,
  // in a frame's posted step, or at once for a key already in memory).
  bool isDone() const;
  AsyncOperationStatus status() const;
  // 0..1: 0.9 times the share of the file read so far while loading, 1 once done.
  float percentComplete() const;
  // The parsed object template (JSON of one scene object); null JSON unless the
  // request succeeded and the handle is still held.
  const Json& result() const;
  // Why the request failed (unknown key, unreadable file, invalid JSON, with the
  // key and the path); empty otherwise.
  const std::string& error() const;
  const std::string& key() const;
  // The key's file as the key index writes it (relative to the content folder);
  // empty for an unknown key or once released.
  const std::string& path() const;

  // Gives the request back. A second release of the same request does nothing.
  void Release();

  // The same request (copies of one handle).
  bool operator==(const AssetHandle& other) const { return m_State == other.m_State; }

 private:
  friend class AssetLoader;
  explicit AssetHandle(std::shared_ptr<detail::AssetHandleState> state) : m_State(std::move(state)) {}

  std::shared_ptr<detail::AssetHandleState> m_State;
};

}  // namespace Engine
