#pragma once
// Single-instance scene components. A manager derives from Singleton<Manager>
// and is reached as Manager::Instance(): the registered instance, else the first
// active one in the loaded scenes, else a new object made for it. The first
// instance to register wins; a later duplicate destroys its own scene object.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace BrevikSDKSlim {

class ISingelton {
 public:
  virtual ~ISingelton() = default;
  virtual bool IsSingletonLogsEnabled() const = 0;
  virtual void setIsSingletonLogsEnabled(bool enabled) = 0;
};

template <class T>
class SingletonBase : public Engine::MonoBehaviour {
 public:
  void Awake() override {}
};

template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
 public:
  // Keep the scene object alive across scene loads (scene data).
  bool DontDestroyLoad = false;
  bool m_IsSingletonLogsEnabled = false;

  template <class S>
  static void Describe(S& s) {
    s.Field("DontDestroyLoad", &Singleton::DontDestroyLoad);
    s.Field("m_IsSingletonLogsEnabled", &Singleton::m_IsSingletonLogsEnabled);
  }

  // Never null: finds or creates the instance.
  static T& Instance() {
    if (T* registered = s_Instance.get()) return *registered;
    s_Instance = Engine::Runtime::Current().FindObjectOfType<T>();
    if (T* found = s_Instance.get()) return *found;
    Engine::GameObject* go = Engine::GameObject::Create("");
    T* added = go->AddComponent<T>();  // registers itself and runs OnAwakeEvent now
    s_Instance = added;
    go->setName("[Singleton] " + Engine::Registry::Get().NameOf(typeid(T)));
    return *added;
  }

  // True when no live instance is registered; never searches or creates.
  static bool IsInstanceNull() { return !s_Instance; }

  bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
  void setIsSingletonLogsEnabled(bool enabled) override { m_IsSingletonLogsEnabled = enabled; }

  // Registration, at creation.
  void Awake() override {
    SingletonBase<Singleton<T>>::Awake();
    if (!s_Instance) {
      s_Instance = this->gameObject()->template GetComponent<T>();
    } else if (s_Instance.get() != static_cast<Engine::Object*>(this)) {
      m_IsDestroyed = true;
      Engine::Runtime::Current().Destroy(this->gameObject());
      return;
    }
    if (DontDestroyLoad) setDontDestroyOnLoad();
    OnAwakeEvent();
  }

  // Set-up hook of every manager, run once registration succeeded.
  virtual void OnAwakeEvent() {}
  void Start() override {}
  void OnDisable() override {}
  void OnDestroy() override {}

  void setDontDestroyOnLoad() {
    DontDestroyLoad = true;
    if (this->transform()->parent() != nullptr) this->transform()->SetParent(nullptr);
    Engine::Runtime::Current().DontDestroyOnLoad(this->gameObject());
  }

 protected:
  bool m_IsDestroyed = false;

 private:
  static inline Engine::Ref<T> s_Instance;
};

}  // namespace BrevikSDKSlim
