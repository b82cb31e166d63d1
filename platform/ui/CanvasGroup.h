// Alpha, interactability and hit blocking for a whole subtree. Nested groups multiply their
// alpha and AND their flags, unless a group ignores its parents' groups. A group that does not
// block raycasts lets hits pass to whatever lies below; a non-interactable group disables the
// selectables (buttons, input fields) inside it. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }

  // The combined state of every group enclosing the object (itself included).
  struct State {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Effective(const GameObject& object);
  // Folds one object's own group (if any, and enabled) into its parent's state.
  static State Combine(const State& parent, const CanvasGroup* group);
};

}  // namespace Engine
