#pragma once
// Pools for tween data that does not fit a slot's from/to (callbacks to get and
// set a value, a path's points, a sequence's children). One pool per data type
// per store; items keep their address while the pool grows (a setter may create
// tweens while it runs), and freed items are reused, so a warmed-up pool does not
// allocate.
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine {

class TweenSidePoolBase {
 public:
  virtual ~TweenSidePoolBase() = default;

  // A small dense number per data type, used to find the type's pool in a store.
  template <class T>
  static std::size_t TypeIndex() {
    static const std::size_t index = s_NextTypeIndex++;
    return index;
  }

 private:
  inline static std::size_t s_NextTypeIndex = 0;
};

template <class T>
class TweenSidePool final : public TweenSidePoolBase {
 public:
  std::uint32_t Acquire() {
    if (!m_Free.empty()) {
      const std::uint32_t index = m_Free.back();
      m_Free.pop_back();
      return index;
    }
    m_Items.emplace_back();
    m_Free.reserve(m_Items.size());  // so Release never allocates
    return static_cast<std::uint32_t>(m_Items.size() - 1);
  }

  T& operator[](std::uint32_t index) { return m_Items[index]; }

  // Resets the item (a type with Reset() keeps its buffers for reuse) and frees it.
  void Release(std::uint32_t index) {
    T& item = m_Items[index];
    if constexpr (requires { item.Reset(); }) {
      item.Reset();
    } else {
      item = T{};
    }
    m_Free.push_back(index);
  }

  std::size_t size() const { return m_Items.size() - m_Free.size(); }

 private:
  std::deque<T> m_Items;
  std::vector<std::uint32_t> m_Free;
};

}  // namespace Engine
