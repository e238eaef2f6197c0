#pragma once
// Multicast events with the semantics of delegates: handlers are added with +=
// and removed with -= by identity, and run in subscription order.
//
// Identity: a handler bound to an object's member function is equal to every
// other binding of the same object and member; a handler made from a lambda gets
// a fresh token, and copies of it are equal to it (keep it to remove it later).
//
// Raising runs the handlers present when the raise began; a handler removed
// during a raise is not called afterwards, one added during a raise waits for the
// next raise. A handler that throws is reported and the remaining handlers still
// run, so one faulty listener cannot leave an operation half done. Raising never
// allocates.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"

namespace Engine {

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_v<F&, Args...>>>
  Delegate(F&& callable) : m_Call(std::forward<F>(callable)) {  // NOLINT: implicit like a delegate
    if (m_Call) m_Invoke = &InvokeFunction;
    m_Key.token = NextToken();
  }

  template <class T>
  static Delegate Bind(T* object, void (T::*method)(Args...)) {
    Delegate d;
    // The key already holds the object and the member: the call reads them from
    // there, so a binding needs no std::function (and no allocation) and a raise
    // makes one indirect call to a thunk per handler.
    d.m_Invoke = &InvokeMember<T>;
    d.m_Key.object = object;
    static_assert(sizeof(method) <= sizeof(d.m_Key.method));
    std::memcpy(d.m_Key.method.data(), &method, sizeof(method));
    return d;
  }

  explicit operator bool() const { return m_Invoke != nullptr; }
  void operator()(Args... args) const { m_Invoke(*this, args...); }
  bool operator==(const Delegate& other) const {
    return m_Key.object == other.m_Key.object && m_Key.method == other.m_Key.method && m_Key.token == other.m_Key.token;
  }

 private:
  template <class...>
  friend class Event;

  static std::uint64_t NextToken() {
    static std::uint64_t next = 1;
    return next++;
  }

  using Invoker = void (*)(const Delegate&, Args...);

  template <class T>
  static void InvokeMember(const Delegate& d, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, d.m_Key.method.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(d.m_Key.object))->*method)(args...);
  }
  static void InvokeFunction(const Delegate& d, Args... args) { d.m_Call(args...); }

  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t token = 0;
  };
  Invoker m_Invoke = nullptr;            // null: an empty delegate
  std::function<void(Args...)> m_Call;  // a callable's own; unused by member bindings
  Key m_Key;
};

template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  Event() = default;

  // A static event of the kit starts holding one handler that does nothing, so
  // raising it never needs a subscriber.
  static Event WithEmptyHandler() {
    Event e;
    e += Handler([](Args...) {});
    return e;
  }

  Event& operator+=(Handler handler) {
    if (!handler) return *this;
    // While raising, the list must not move: a running handler lives in it.
    if (m_RaiseDepth > 0) m_Added.push_back(std::move(handler));
    else m_Handlers.push_back(Entry{std::move(handler), true});
    return *this;
  }

  // Removes the last handler equal to the given one; nothing when none is.
  Event& operator-=(const Handler& handler) {
    for (auto i = m_Added.size(); i-- > 0;) {
      if (m_Added[i] == handler) {
        m_Added.erase(m_Added.begin() + static_cast<std::ptrdiff_t>(i));
        return *this;
      }
    }
    for (auto i = m_Handlers.size(); i-- > 0;) {
      Entry& entry = m_Handlers[i];
      if (!entry.alive || !(entry.handler == handler)) continue;
      if (m_RaiseDepth > 0) {
        entry.alive = false;  // swept when the outermost raise ends
        m_NeedsSweep = true;
      } else {
        m_Handlers.erase(m_Handlers.begin() + static_cast<std::ptrdiff_t>(i));
      }
      break;
    }
    return *this;
  }

  void Raise(Args... args) {
    const std::size_t count = m_Handlers.size();
    ++m_RaiseDepth;
    for (std::size_t i = 0; i < count; ++i) {
      if (!m_Handlers[i].alive) continue;
      try {
        m_Handlers[i].handler(args...);
      } catch (...) {
        ReportCallbackException("event handler");
      }
    }
    if (--m_RaiseDepth == 0) Settle();
  }
  void operator()(Args... args) { Raise(args...); }

  std::size_t Count() const {
    std::size_t n = m_Added.size();
    for (const auto& e : m_Handlers) n += e.alive ? 1 : 0;
    return n;
  }
  bool Contains(const Handler& handler) const {
    for (const auto& e : m_Handlers)
      if (e.alive && e.handler == handler) return true;
    for (const auto& h : m_Added)
      if (h == handler) return true;
    return false;
  }
  void Clear() {
    m_Added.clear();
    if (m_RaiseDepth > 0) {
      for (auto& e : m_Handlers) e.alive = false;
      m_NeedsSweep = true;
    } else {
      m_Handlers.clear();
    }
  }

 private:
  struct Entry {
    Handler handler;
    bool alive;
  };

  void Settle() {
    if (m_NeedsSweep) {
      std::erase_if(m_Handlers, [](const Entry& e) { return !e.alive; });
      m_NeedsSweep = false;
    }
    for (auto& h : m_Added) m_Handlers.push_back(Entry{std::move(h), true});
    m_Added.clear();
  }

  std::vector<Entry> m_Handlers;
  std::vector<Handler> m_Added;  // handlers added during a raise
  int m_RaiseDepth = 0;
  bool m_NeedsSweep = false;
};

}  // namespace Engine
