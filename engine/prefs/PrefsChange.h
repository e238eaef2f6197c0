#pragma once
// What the preferences store tells its listeners: one key whose stored value
// changed, with what it held before and what it holds now, and the handle that
// keeps a listener registered.
//
// Usage:
//   PrefsSubscription watching = store.Listen([](const PrefsChange& change) {
//     if (change.after == nullptr) Forget(change.key);
//   });
//   // ... the listener hears every change until `watching` is reset or destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace Engine {

// A stored value. A row that exists but cannot be read as any type (a
// malformed row in the file) holds std::monostate.
using PrefsValue = std::variant<std::monostate, int, float, std::string>;

// Values are the same when they have the same type and the same content;
// floats compare by bit pattern, as the store keeps them, so NaN equals itself
// and -0 differs from 0.
bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b);

// One key whose stored value changed. The pointers are valid during the call
// only; a null pointer means the key was absent (before) or is gone (after).
struct PrefsChange {
  std::string_view key;
  const PrefsValue* before = nullptr;
  const PrefsValue* after = nullptr;
};

using PrefsListener = std::function<void(const PrefsChange& change)>;
using PrefsChanged = Event<const PrefsChange&>;

// Keeps one listener registered until it is reset, destroyed or moved from.
// It may outlive the store: then there is nothing left to leave.
class PrefsSubscription {
 public:
  PrefsSubscription() = default;
  PrefsSubscription(std::weak_ptr<PrefsChanged> event, PrefsChanged::Handler handler)
      : m_Event(std::move(event)), m_Handler(std::move(handler)) {}
  ~PrefsSubscription() { reset(); }

  PrefsSubscription(PrefsSubscription&& other) noexcept
      : m_Event(std::move(other.m_Event)), m_Handler(std::move(other.m_Handler)) {
    other.m_Event.reset();
  }
  PrefsSubscription& operator=(PrefsSubscription&& other) noexcept {
    if (this != &other) {
      reset();
      m_Event = std::move(other.m_Event);
      m_Handler = std::move(other.m_Handler);
      other.m_Event.reset();
    }
    return *this;
  }
  PrefsSubscription(const PrefsSubscription&) = delete;
  PrefsSubscription& operator=(const PrefsSubscription&) = delete;

  // Stops listening; safe inside the listener itself, which is then not called again.
  void reset() {
    if (const auto event = m_Event.lock()) *event -= m_Handler;
    m_Event.reset();
  }

 private:
  std::weak_ptr<PrefsChanged> m_Event;
  PrefsChanged::Handler m_Handler;
};

}  // namespace Engine
