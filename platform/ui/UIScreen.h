// The size of the screen the UI lays out for, in pixels, and the reference canvas size. The
// window or offscreen backend sets it (the logical size, already letterboxed to 9:16); a world
// that never set it has the reference size. Main thread only.
#pragma once

#include "platform/engine/Math.h"

namespace Engine {

class UIScreen {
 public:
  static constexpr float ReferenceWidth = 1080.f;
  static constexpr float ReferenceHeight = 1920.f;

  // Of the current world.
  static Vector2 Size();
  static void SetSize(Vector2 pixels);
  static float Width() { return Size().x; }
  static float Height() { return Size().y; }

  Vector2 size{ReferenceWidth, ReferenceHeight};
};

}  // namespace Engine
