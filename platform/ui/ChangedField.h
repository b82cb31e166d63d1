// Writes one of a UI component's layout or hit-test inputs and, only when the value really
// differs, bumps its object's subtree version so walks that kept their results know to redo
// them. The component must be attached to an object. Main thread only.
#pragma once

#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Engine {

template <class Field, class Value>
void SetChangedField(const Component& owner, Field& field, Value&& value) {
  if (field == value) return;
  field = std::forward<Value>(value);
  owner.GetGameObject().MarkChanged();
}

}  // namespace Engine
