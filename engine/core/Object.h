#pragma once
// Base of every engine object (scene objects, components, settings assets) and
// the weak handle Ref<T> that other code keeps instead of raw pointers.
//
// Every live Object owns one slot of a process-wide handle table. A Ref holds the
// slot index and the slot's generation; once the object is deleted the slot's
// generation moves on, so every Ref to it tests absent. Lookup is two loads and a
// compare, and a Ref is trivially copyable (no reference counting).
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return m_InstanceId; }
  const std::string& name() const { return m_Name; }
  void setName(std::string name) { m_Name = std::move(name); }

  // True once Destroy() was called on this object; it is deleted at the end of
  // the frame, and only then do references to it test absent.
  bool IsDestroyPending() const { return m_DestroyPending; }

  std::uint32_t HandleIndex() const { return m_HandleIndex; }
  std::uint32_t HandleGeneration() const;

  // Resolves a handle to its live object, or nullptr.
  static Object* Resolve(std::uint32_t index, std::uint32_t generation);

 protected:
  friend class Runtime;
  friend class GameObject;
  bool m_DestroyPending = false;

 private:
  std::string m_Name;
  int m_InstanceId;
  std::uint32_t m_HandleIndex;
};

// A weak reference to an engine object. It tests absent when empty or when the
// object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, like assigning a reference in the editor
    if (object != nullptr) {
      const Object* base = object;
      m_Index = base->HandleIndex() + 1;
      m_Generation = base->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (m_Index == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(m_Index - 1, m_Generation));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { m_Index = 0; }

 private:
  std::uint32_t m_Index = 0;  // slot index + 1; 0 means empty
  std::uint32_t m_Generation = 0;
};

// The engine's presence test: true when the object is absent (empty or destroyed).
template <class T>
bool IsAbsent(const Ref<T>& ref) { return !ref; }
inline bool IsAbsent(const Object* object) { return object == nullptr; }

}  // namespace Engine
