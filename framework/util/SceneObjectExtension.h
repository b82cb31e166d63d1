// Helpers on scene objects: visibility that touches the active flag only when it changes,
// destruction, and layers for a whole subtree. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Qorvin {

class SceneObjectExtension {
 public:
  // Sets the object's own active flag to isShow unless it already is (no enable/disable runs).
  static void Visible(Engine::GameObject& go, bool isShow);
  static void Visible(Engine::Component& component, bool isShow);
  // Destroyed at the end of this frame, the engine's ordinary destroy.
  static void Destroy(Engine::GameObject& go);
  // Destroyed at the end of the frame in which delayTime seconds of scaled game time have
  // passed (unless it is gone by then).
  static void DestroyDelay(Engine::GameObject& go, float delayTime);
  // The layer of the object and of every descendant, inactive ones included.
  static void SetLayerIncludeChildren(Engine::GameObject& go, int layer);
};

}  // namespace Qorvin
