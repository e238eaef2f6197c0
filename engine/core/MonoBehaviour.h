#pragma once
// A scripted component: the engine calls its lifecycle steps in this order:
//   Awake (at creation) with OnEnable right after it; Start once before its first
//   frame; FixedUpdate each physics step; Update each frame; LateUpdate; OnDisable
//   when disabled or deactivated; OnDestroy when destroyed.
// It can run routines (coroutines) and invoke its registered methods by name.
#include <concepts>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

// The per-frame steps a behaviour type can define, as bits.
namespace BehaviourStep {
enum : unsigned char { Fixed = 1u << 0, Frame = 1u << 1, Late = 1u << 2, All = Fixed | Frame | Late };
}  // namespace BehaviourStep

class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  virtual void OnMouseDown() {}

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // Calls the method registered under this name after delay seconds of scaled time.
  void Invoke(const std::string& methodName, float delay);
  // Calls it after delay, then every period seconds. A period shorter than a
  // frame fires once per frame; missed calls are not made up.
  void InvokeRepeating(const std::string& methodName, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& methodName) const;

  bool awoken() const { return m_Awoken; }
  bool started() const { return m_Started; }

  // The per-frame steps (FixedUpdate, Update, LateUpdate) type T defines, itself or
  // through a base between it and MonoBehaviour. A step it leaves to the empty
  // default here has nothing to run, so the frame does not visit it for that step.
  // A step declared out of reach (private, overloaded) counts as defined: only a
  // step certainly inherited from here is left out.
  template <class T>
  static constexpr unsigned char StepsOf() {
    using Step = void (MonoBehaviour::*)();
    unsigned char steps = BehaviourStep::All;
    if constexpr (requires { { &T::FixedUpdate } -> std::same_as<Step>; }) steps &= ~BehaviourStep::Fixed;
    if constexpr (requires { { &T::Update } -> std::same_as<Step>; }) steps &= ~BehaviourStep::Frame;
    if constexpr (requires { { &T::LateUpdate } -> std::same_as<Step>; }) steps &= ~BehaviourStep::Late;
    return steps;
  }

 private:
  friend class Runtime;
  friend class GameObject;
  unsigned char m_Steps = BehaviourStep::All;  // StepsOf the concrete type, set by GameObject::AddComponent
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnableNotified = false;  // OnEnable ran and OnDisable has not yet
  int m_ActiveIndex = -1;         // slot in the runtime's list of enabled behaviours
};

template <class T>
T* Component::As() {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (m_Type == &k_ComponentType<std::remove_cv_t<T>>) return static_cast<T*>(this);
    if constexpr (std::is_final_v<T>) {
      if (m_Type != nullptr) return nullptr;
    }
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
      if (!m_IsMonoBehaviour) return nullptr;
    }
  }
  return dynamic_cast<T*>(this);
}

}  // namespace Engine
