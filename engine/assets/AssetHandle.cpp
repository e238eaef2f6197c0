#include "engine/assets/AssetHandle.h"

#include <algorithm>

#include "engine/assets/AssetEntry.h"

namespace Engine {
namespace {

const Json k_NoResult;
const std::string k_Empty;
const std::string k_NotRequested = "the handle holds no request";
const std::string k_Released = "the handle was released";
constexpr float k_ReadShare = 0.9f;  // the rest is parsing and the hand-over to the main thread

}  // namespace

bool AssetHandle::isValid() const { return m_State && m_State->entry; }

bool AssetHandle::isDone() const { return !isValid() || m_State->entry->done; }

AsyncOperationStatus AssetHandle::status() const {
  return isValid() ? m_State->entry->status : AsyncOperationStatus::None;
}

float AssetHandle::percentComplete() const {
  if (!isValid()) return 0;
  const detail::AssetEntry& entry = *m_State->entry;
  if (entry.done) return 1;
  const auto size = entry.size.load(std::memory_order_relaxed);
  if (size == 0) return 0;
  const auto read = std::min(entry.bytesRead.load(std::memory_order_relaxed), size);
  return k_ReadShare * static_cast<float>(static_cast<double>(read) / static_cast<double>(size));
}

const Json& AssetHandle::result() const {
  if (!isValid() || m_State->entry->status != AsyncOperationStatus::Succeeded) return k_NoResult;
  const auto& result = m_State->entry->result;
  return result ? *result : k_NoResult;
}

const std::string& AssetHandle::error() const {
  if (!m_State) return k_NotRequested;
  if (!m_State->entry) return k_Released;
  return m_State->entry->error;
}

const std::string& AssetHandle::key() const { return m_State ? m_State->key : k_Empty; }
const std::string& AssetHandle::path() const { return isValid() ? m_State->entry->path : k_Empty; }

void AssetHandle::Release() {
  if (!isValid()) return;
  std::shared_ptr<detail::AssetEntry> entry = std::move(m_State->entry);
  if (--entry->holds > 0) return;
  // The last holder: nobody may share this entry any more, a load in flight is
  // dropped by the worker, and the template's memory goes now.
  if (auto cache = entry->cache.lock()) cache->Forget(*entry);
  if (!entry->done) entry->abandoned.store(true);
  entry->result.reset();
}

}  // namespace Engine
