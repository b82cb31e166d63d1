// Base for singleton components. Instance() returns the live one, or finds one in the loaded
// scenes, or adds one to the scene object named after the class (made when missing) and keeps that
// object across scene loads. With two or more already present it takes one of them and changes
// nothing. Subclasses overriding OnDestroy call this base last. Main thread only; needs a world.
#pragma once

#include "framework/core/Type.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Qorvin {

template <typename T>
class SceneSingleton : public Engine::Component {
 public:
  static T& Instance() {
    if (T* live = m_Instance.Get()) return *live;
    T* found = Engine::GameObject::FindObjectOfType<T>();
    m_Instance = found;
    if (Engine::GameObject::FindObjectsOfType<T>().size() < 2) {
      if (found == nullptr) {
        const std::string& name = Type::Of<T>().Name();
        Engine::GameObject* holder = Engine::GameObject::Find(name);
        if (holder == nullptr) holder = &Engine::GameObject::Create(name);
        found = &holder->AddComponent<T>();
        m_Instance = found;
      }
      // A component under an already kept root (a form manager under its canvas) is kept.
      if (!found->GetGameObject().IsKeptAcrossLoads()) Engine::GameObject::KeepAcrossLoads(found->GetGameObject().Self());
    }
    return *found;
  }
  // The live instance, or null; never finds or creates one.
  static T* TryInstance() { return m_Instance.Get(); }

 protected:
  void OnDestroy() override {
    if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
  }

 private:
  inline static Engine::Handle<T> m_Instance;
};

}  // namespace Qorvin
