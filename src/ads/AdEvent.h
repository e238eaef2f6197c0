#pragma once
// One event of an ad channel: an ordered list of handlers. Adding appends,
// removing takes out the last equal handler, and a null handler changes
// nothing. Every change replaces the list as a whole, so a raise that is under
// way keeps iterating the list it started with, whatever its handlers do to
// the channel. A handler that throws is reported and the others still run.
//
// Handlers are engine delegates: equal when bound to the same object and
// member, or copies of the same lambda delegate.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Logger.h"

namespace BrevikSDKSlim {

template <class... Args>
class AdEvent {
 public:
  using Handler = Engine::Delegate<Args...>;

  AdEvent& operator+=(const Handler& handler) {
    if (!handler) return *this;
    auto next = std::make_shared<std::vector<Handler>>(list());
    next->push_back(handler);
    m_Handlers = std::move(next);
    return *this;
  }

  AdEvent& operator-=(const Handler& handler) {
    if (!handler || !m_Handlers) return *this;
    const std::vector<Handler>& current = *m_Handlers;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (!(current[i] == handler)) continue;
      auto next = std::make_shared<std::vector<Handler>>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      m_Handlers = std::move(next);
      break;
    }
    return *this;
  }

  // This list followed by the other's.
  void AppendFrom(const AdEvent& other) {
    if (!other.m_Handlers || other.m_Handlers->empty()) return;
    auto next = std::make_shared<std::vector<Handler>>(list());
    next->insert(next->end(), other.m_Handlers->begin(), other.m_Handlers->end());
    m_Handlers = std::move(next);
  }
  // The other's list as it is now; later changes to either list leave the
  // other alone (lists are never changed in place).
  void CopyFrom(const AdEvent& other) { m_Handlers = other.m_Handlers; }

  void Raise(Args... args) const {
    const std::shared_ptr<const std::vector<Handler>> handlers = m_Handlers;
    if (!handlers) return;
    for (const Handler& h : *handlers) {
      try {
        h(args...);
      } catch (...) {
        Engine::ReportCallbackException("ad event handler");
      }
    }
  }

  std::size_t Count() const { return m_Handlers ? m_Handlers->size() : 0; }
  bool Contains(const Handler& handler) const {
    if (!m_Handlers) return false;
    for (const Handler& h : *m_Handlers)
      if (h == handler) return true;
    return false;
  }

 private:
  const std::vector<Handler>& list() const {
    static const std::vector<Handler> k_Empty;
    return m_Handlers ? *m_Handlers : k_Empty;
  }

  std::shared_ptr<const std::vector<Handler>> m_Handlers;
};

}  // namespace BrevikSDKSlim
