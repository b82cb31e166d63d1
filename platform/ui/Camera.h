// The camera a screen-space canvas is drawn through. Its depth orders canvases: canvases of a
// deeper camera draw above and take pointer input first. UI world space is screen pixels with y
// up and the origin at the screen centre; screen points are pixels with the origin top left and
// y down. Every UI camera looks at the screen centre, so the mapping is the same for all of
// them. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Camera : public Component {
 public:
  float depth = 0.f;
  Color backgroundColor{0.f, 0.f, 0.f, 1.f};

  float Depth() const { return depth; }
  void SetDepth(float value) { depth = value; }

  Vector2 WorldToScreenPoint(Vector2 world) const { return WorldToScreen(world); }
  Vector2 ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorld(screen); }

  static Vector2 WorldToScreen(Vector2 world);
  static Vector2 ScreenToWorld(Vector2 screen);
};

}  // namespace Engine
