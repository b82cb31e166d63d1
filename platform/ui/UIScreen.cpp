/*
 * Keeps one screen size per world and ignores a new size unless both sides are positive.
 */
#include "platform/ui/UIScreen.h"

#include "platform/engine/World.h"

namespace Engine {

Vector2 UIScreen::Size() { return World::Current().Service<UIScreen>().size; }

void UIScreen::SetSize(Vector2 pixels) {
  if (pixels.x > 0.f && pixels.y > 0.f) World::Current().Service<UIScreen>().size = pixels;
}

}  // namespace Engine
