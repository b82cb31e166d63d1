// Overrides what layout groups read from one child: its preferred size (negative: not set, the
// child's content or current size is used) or whether it takes part at all. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/ChangedField.h"

namespace Engine {

class LayoutElement : public Component {
 public:
  // Layout inputs: a setter tells the object's walks only when the value really changes.
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool value) { SetChangedField(*this, _ignoreLayout, value); }
  float PreferredWidth() const { return _preferredWidth; }
  void SetPreferredWidth(float value) { SetChangedField(*this, _preferredWidth, value); }
  float PreferredHeight() const { return _preferredHeight; }
  void SetPreferredHeight(float value) { SetChangedField(*this, _preferredHeight, value); }

 private:
  bool _ignoreLayout = false;
  float _preferredWidth = -1.f;
  float _preferredHeight = -1.f;
};

}  // namespace Engine
