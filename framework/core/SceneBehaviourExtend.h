// Base for scene components driven by the framework rather than by the engine's own frame calls:
// while enabled the component is registered with SceneBehaviourManager, which calls OnUpdate and
// OnFixedUpdate in ascending callLevel. Subclasses that override OnEnable or OnDisable call the base.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace Qorvin {

class SceneBehaviourExtend : public Engine::Component {
 public:
  // The update order key, lower first.
  int callLevel = 1;

  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
  virtual void OnFixedUpdate(float deltaTime) { (void)deltaTime; }
  virtual void OnLateUpdate() {}

  void UpdateEx(float deltaTime) { OnUpdate(deltaTime); }
  void FixedUpdateEx(float deltaTime) { OnFixedUpdate(deltaTime); }
  void LateUpdateEx() { OnLateUpdate(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Qorvin
