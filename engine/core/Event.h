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
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"

namespace Engine {

template <class... Args>
class Delegate;

namespace EventDetail {
// One handler of an event; a handler removed during a raise is marked dead and
// swept when the raise ends.
template <class... Args>
struct Entry {
  Delegate<Args...> handler;
  bool alive;
};
}  // namespace EventDetail

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_v<F&, Args...>>>
  Delegate(F&& callable) {  // NOLINT: implicit like a delegate
    using Stored = std::decay_t<F>;
    m_Token = NextToken();
    if (IsNull(callable)) return;  // a null function pointer or an empty std::function
    if constexpr (k_FitsInline<Stored>) {
      ::new (static_cast<void*>(m_Storage)) Stored(std::forward<F>(callable));
      m_Invoke = &InvokeInline<Stored>;
      m_Run = &RunInline<Stored>;
      if constexpr (!(std::is_trivially_copyable_v<Stored> && std::is_trivially_destructible_v<Stored>))
        m_Manage = &ManageInline<Stored>;
    } else {
      // Too big for the buffer, or a move that may throw: kept on the heap (as
      // std::function would), allocated here and never during a raise.
      Stored* held = new Stored(std::forward<F>(callable));
      std::memcpy(m_Storage, &held, sizeof(held));
      m_Invoke = &InvokeHeld<Stored>;
      m_Run = &RunHeld<Stored>;
      m_Manage = &ManageHeld<Stored>;
    }
  }

  template <class T>
  static Delegate Bind(T* object, void (T::*method)(Args...)) {
    Delegate d;
    // The buffer holds the object and the member, which are also the binding's
    // identity; the call reads them from there, with no std::function between.
    d.m_Invoke = &InvokeMember<T>;
    d.m_Run = &RunMember<T>;
    static_assert(sizeof(object) + sizeof(method) <= sizeof(d.m_Storage));
    std::memcpy(d.m_Storage, &object, sizeof(object));
    std::memcpy(d.m_Storage + sizeof(object), &method, sizeof(method));
    return d;
  }

  Delegate(const Delegate& other) { CopyFrom(other); }
  Delegate(Delegate&& other) noexcept { MoveFrom(other); }
  Delegate& operator=(const Delegate& other) {
    if (this != &other) {
      Delegate copy(other);  // may throw (a held callable is copied): this stays as it was
      Destroy();
      MoveFrom(copy);
    }
    return *this;
  }
  Delegate& operator=(Delegate&& other) noexcept {
    if (this != &other) {
      Destroy();
      MoveFrom(other);
    }
    return *this;
  }
  ~Delegate() { Destroy(); }

  explicit operator bool() const { return m_Invoke != nullptr; }
  void operator()(Args... args) const { m_Invoke(*this, args...); }
  // Callables are equal by token (copies share it); member bindings, which have
  // none, by object and member.
  bool operator==(const Delegate& other) const {
    if (m_Token != other.m_Token) return false;
    return m_Token != 0 || std::memcmp(m_Storage, other.m_Storage, sizeof(m_Storage)) == 0;
  }

 private:
  template <class...>
  friend class Event;

  // Room for a member binding (an object and a member function), a lambda
  // capturing up to four pointers, or a std::function.
  static constexpr std::size_t k_InlineSize = 32;

  template <class Stored>
  static constexpr bool k_FitsInline = sizeof(Stored) <= k_InlineSize && alignof(Stored) <= alignof(void*) &&
                                       std::is_nothrow_move_constructible_v<Stored>;

  enum class Operation { Copy, Move, Destroy };
  using Entry = EventDetail::Entry<Args...>;
  using Invoker = void (*)(const Delegate&, Args...);
  // Runs the handler at `first` (alive) and every handler after it up to `last`
  // whose runner is the same function (so its callable is of the same type, or
  // is run by identical code), skipping dead ones; returns where it stopped. A
  // raise makes one call per run of like handlers, with the callable inlined in
  // the runner's loop, in place of one indirect call per handler.
  using Runner = const Entry* (*)(const Entry* first, const Entry* last, Args... args);
  // Copies or moves the callable of `from` into `to`'s buffer, or destroys `to`'s.
  using Manager = void (*)(Operation, Delegate& to, Delegate* from);

  static std::uint64_t NextToken() {
    static std::uint64_t next = 1;
    return next++;
  }

  template <class F>
  static bool IsNull(const F& callable) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
      return callable == nullptr;
    } else if constexpr (requires { typename F::result_type; callable == nullptr; }) {
      return callable == nullptr;  // std::function
    } else {
      return false;
    }
  }

  template <class Stored>
  Stored* Inline() const {
    return std::launder(reinterpret_cast<Stored*>(m_Storage));
  }
  template <class Stored>
  Stored* Held() const {
    Stored* held;
    std::memcpy(&held, m_Storage, sizeof(held));
    return held;
  }

  template <class T>
  static void InvokeMember(const Delegate& d, Args... args) {
    T* object;
    void (T::*method)(Args...);
    std::memcpy(&object, d.m_Storage, sizeof(object));
    std::memcpy(&method, d.m_Storage + sizeof(object), sizeof(method));
    (object->*method)(args...);
  }
  // Called as a non-const lvalue, as std::function calls its target.
  template <class Stored>
  static void InvokeInline(const Delegate& d, Args... args) {
    static_cast<void>((*d.Inline<Stored>())(args...));
  }
  template <class Stored>
  static void InvokeHeld(const Delegate& d, Args... args) {
    static_cast<void>((*d.Held<Stored>())(args...));
  }

  // The loop of every runner: `call` runs one entry's handler; a handler that
  // throws is reported and the others still run.
  template <class Call>
  static const Entry* RunLike(Runner self, const Entry* it, const Entry* last, Call call) {
    do {
      if (it->alive) {
        try {
          call(it->handler);
        } catch (...) {
          ReportCallbackException("event handler");
        }
      }
      ++it;
    } while (it != last && it->handler.m_Run == self);
    return it;
  }
  template <class T>
  static const Entry* RunMember(const Entry* first, const Entry* last, Args... args) {
    return RunLike(&RunMember<T>, first, last, [&](const Delegate& d) { InvokeMember<T>(d, args...); });
  }
  template <class Stored>
  static const Entry* RunInline(const Entry* first, const Entry* last, Args... args) {
    return RunLike(&RunInline<Stored>, first, last,
                   [&](const Delegate& d) { static_cast<void>((*d.Inline<Stored>())(args...)); });
  }
  template <class Stored>
  static const Entry* RunHeld(const Entry* first, const Entry* last, Args... args) {
    return RunLike(&RunHeld<Stored>, first, last,
                   [&](const Delegate& d) { static_cast<void>((*d.Held<Stored>())(args...)); });
  }

  template <class Stored>
  static void ManageInline(Operation operation, Delegate& to, Delegate* from) {
    switch (operation) {
      case Operation::Copy: ::new (static_cast<void*>(to.m_Storage)) Stored(*from->Inline<Stored>()); break;
      case Operation::Move:
        ::new (static_cast<void*>(to.m_Storage)) Stored(std::move(*from->Inline<Stored>()));
        from->Inline<Stored>()->~Stored();
        break;
      case Operation::Destroy: to.Inline<Stored>()->~Stored(); break;
    }
  }
  template <class Stored>
  static void ManageHeld(Operation operation, Delegate& to, Delegate* from) {
    switch (operation) {
      case Operation::Copy: {
        Stored* held = new Stored(*from->Held<Stored>());
        std::memcpy(to.m_Storage, &held, sizeof(held));
        break;
      }
      case Operation::Move: std::memcpy(to.m_Storage, from->m_Storage, sizeof(Stored*)); break;
      case Operation::Destroy: delete to.Held<Stored>(); break;
    }
  }

  void CopyFrom(const Delegate& other) { Adopt(Operation::Copy, const_cast<Delegate&>(other)); }
  // Leaves `other` empty (its token stays, so it still compares as before).
  void MoveFrom(Delegate& other) noexcept {
    Adopt(Operation::Move, other);  // a move never throws: only callables that move without throwing are kept in place
    other.m_Invoke = nullptr;
    other.m_Run = nullptr;
    other.m_Manage = nullptr;
  }
  // The callable of `other` copied or moved into this delegate's storage, then
  // its calls and its token.
  void Adopt(Operation operation, Delegate& other) {
    if (other.m_Manage != nullptr) {
      other.m_Manage(operation, *this, &other);
    } else {
      std::memcpy(m_Storage, other.m_Storage, sizeof(m_Storage));
    }
    m_Invoke = other.m_Invoke;
    m_Run = other.m_Run;
    m_Manage = other.m_Manage;
    m_Token = other.m_Token;
  }
  void Destroy() noexcept {
    if (m_Manage != nullptr) m_Manage(Operation::Destroy, *this, nullptr);
    m_Manage = nullptr;
    m_Invoke = nullptr;
    m_Run = nullptr;
  }

  Invoker m_Invoke = nullptr;  // null: an empty delegate
  Runner m_Run = nullptr;      // what a raise calls; null when m_Invoke is
  Manager m_Manage = nullptr;  // null: the buffer is copied and dropped as plain bytes
  std::uint64_t m_Token = 0;   // a callable's identity; 0 for member bindings and empty delegates
  // The callable itself (small ones with a move that cannot throw), a pointer to
  // it (the others), or a member binding's object and member. Mutable: a
  // callable runs as non-const even through a const delegate.
  alignas(void*) mutable unsigned char m_Storage[k_InlineSize]{};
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
    // The list does not move while raising (see operator+=), and entries removed
    // meanwhile are only marked, so the range stays valid; each runner calls a
    // run of like handlers and says where it stopped.
    const Entry* it = m_Handlers.data();
    const Entry* const last = it + m_Handlers.size();
    ++m_RaiseDepth;
    while (it != last) {
      if (it->alive) {
        it = it->handler.m_Run(it, last, args...);
      } else {
        ++it;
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
  using Entry = EventDetail::Entry<Args...>;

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
