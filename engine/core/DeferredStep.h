#pragma once
// A callable run once later, its captures kept inside it when they fit.
//
// A scene build defers a step for every reference and every property setter
// (a thousand or more for a scene of a few hundred widgets). Their captures are
// a pointer or two and a small value, which a std::function would still put on
// the heap; kept inline here, deferring costs no allocation. Larger captures go
// to the heap. Move-only: a step is run where it was deferred, never shared.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

class DeferredStep {
 public:
  // Room for a pointer to a setter, its object and a 32-byte value (a reference
  // path string), the largest captures the field readers make.
  static constexpr std::size_t k_InlineSize = 48;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, DeferredStep>>>
  DeferredStep(F&& f) {  // NOLINT: implicit, so Defer takes a lambda or a std::function alike
    using Fn = std::decay_t<F>;
    if constexpr (Fits<Fn>()) {
      ::new (static_cast<void*>(m_Storage)) Fn(std::forward<F>(f));
      m_Ops = &InlineOps<Fn>::ops;
    } else {
      ::new (static_cast<void*>(m_Storage)) Fn*(new Fn(std::forward<F>(f)));
      m_Ops = &HeapOps<Fn>::ops;
    }
  }
  // A step moved from is empty: moving it again moves nothing.
  DeferredStep(DeferredStep&& other) noexcept { TakeFrom(other); }
  DeferredStep& operator=(DeferredStep&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  DeferredStep(const DeferredStep&) = delete;
  DeferredStep& operator=(const DeferredStep&) = delete;
  ~DeferredStep() { Reset(); }

  void operator()() { m_Ops->run(m_Storage); }

 private:
  struct Ops {
    void (*run)(void* storage);
    // Moves the callable from one storage into another and ends the one left behind.
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* storage) noexcept;
  };

  template <class Fn>
  static constexpr bool Fits() {
    return sizeof(Fn) <= k_InlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<Fn>;
  }

  template <class Fn>
  struct InlineOps {
    static Fn& Get(void* storage) { return *std::launder(static_cast<Fn*>(storage)); }
    static void Run(void* storage) { Get(storage)(); }
    static void Relocate(void* from, void* to) noexcept {
      ::new (to) Fn(std::move(Get(from)));
      Get(from).~Fn();
    }
    static void Destroy(void* storage) noexcept { Get(storage).~Fn(); }
    static constexpr Ops ops{&Run, &Relocate, &Destroy};
  };

  template <class Fn>
  struct HeapOps {
    static Fn*& Get(void* storage) { return *std::launder(static_cast<Fn**>(storage)); }
    static void Run(void* storage) { (*Get(storage))(); }
    static void Relocate(void* from, void* to) noexcept { ::new (to) Fn*(Get(from)); }
    static void Destroy(void* storage) noexcept { delete Get(storage); }
    static constexpr Ops ops{&Run, &Relocate, &Destroy};
  };

  void TakeFrom(DeferredStep& other) noexcept {
    m_Ops = other.m_Ops;
    if (m_Ops != nullptr) m_Ops->relocate(other.m_Storage, m_Storage);
    other.m_Ops = nullptr;
  }
  void Reset() noexcept {
    if (m_Ops != nullptr) m_Ops->destroy(m_Storage);
    m_Ops = nullptr;
  }

  alignas(std::max_align_t) unsigned char m_Storage[k_InlineSize];
  const Ops* m_Ops = nullptr;
};

}  // namespace Engine
