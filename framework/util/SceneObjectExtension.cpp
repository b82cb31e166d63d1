/*
 * Thin helpers over GameObject calls; the Component overload of Visible forwards to the GameObject
 * one.
 */
#include "framework/util/SceneObjectExtension.h"

#include "platform/routine/Timer.h"

namespace Qorvin {

void SceneObjectExtension::Visible(Engine::GameObject& go, bool isShow) {
  if (go.ActiveSelf() != isShow) go.SetActive(isShow);
}

void SceneObjectExtension::Visible(Engine::Component& component, bool isShow) {
  Visible(component.GetGameObject(), isShow);
}

void SceneObjectExtension::Destroy(Engine::GameObject& go) { Engine::GameObject::Destroy(go.Self()); }

void SceneObjectExtension::DestroyDelay(Engine::GameObject& go, float delayTime) {
  // The lambda keeps a handle, not the reference, because the object may be gone when the timer
  // fires; the IsAlive test then skips the destroy.
  Engine::Timer::Start(delayTime, [target = go.Self()] {
    if (target.IsAlive()) Engine::GameObject::Destroy(target);
  });
}

void SceneObjectExtension::SetLayerIncludeChildren(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::GameObject* child : go.Children()) SetLayerIncludeChildren(*child, layer);
}

}  // namespace Qorvin
