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
  // Only drawing reads the alpha: a plain field.
  float alpha = 1.f;

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }
  // Hit-test inputs: a setter tells the object's walks only when the value really changes.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value);
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  // The combined state of every group enclosing the object (itself included).
  struct State {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Effective(const GameObject& object);
  // Folds one object's own group (if any, and enabled) into its parent's state.
  static State Combine(const State& parent, const CanvasGroup* group);

 private:
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Engine
