// Overrides what layout groups read from one child: its preferred size (negative: not set, the
// child's content or current size is used) or whether it takes part at all. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
};

}  // namespace Engine
