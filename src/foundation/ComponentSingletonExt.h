#pragma once
// The older single-instance component: it never destroys duplicates, calls Init
// on the instance it hands out, and hands out nothing once the app quits.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace BrevikSDKSlim {

inline constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
inline constexpr const char* STR_NoInstanceOfATemporaryOneIsCreated = "No instance of {0}, a temporary one is created.";
inline constexpr const char* STR_ProblemDuringTheCreationOf = "Problem during the creation of {0}";

template <class T>
class ComponentSingletonExt : public Engine::MonoBehaviour {
 public:
  static inline bool IsShuttingDown = false;

  static T* instance() {
    if (IsShuttingDown) return nullptr;
    if (!m_Instance) {
      m_Instance = Engine::Runtime::Current().FindObjectOfType<T>();
      if (!m_Instance) {
        auto* go = Engine::GameObject::Create(STR_TempInstanceOf + Engine::Registry::Get().NameOf(typeid(T)));
        go->AddComponent<T>();  // its creation step registers it and calls Init
        m_Instance = go->GetComponent<T>();
      }
      if (T* created = m_Instance.get()) created->Init();
    }
    return m_Instance.get();
  }

  virtual void Init() {}

  void Awake() override {
    if (!m_Instance) {
      m_Instance = static_cast<T*>(this);
      Init();
    }
  }

  void OnApplicationQuit() override {
    IsShuttingDown = true;
    m_Instance.reset();
  }

 private:
  static inline Engine::Ref<T> m_Instance;
};

}  // namespace BrevikSDKSlim
