// Clips the drawing and the pointer hits of everything below it to its rectangle (the screen
// bounding box of the rectangle when it is rotated). Mask is the same clip that can also hide
// its own graphic (showMaskGraphic false), as scroll viewports do. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class RectMask : public Component {
 public:
  // Whether the graphic on the masking object itself is drawn (it still takes hits).
  bool showMaskGraphic = true;
};

class Mask : public RectMask {};

}  // namespace Engine
