/*
 * Converts between centred y-up points and top-left y-down pixels: on a 1080 x 1920 screen, world
 * (100, 200) is (640, 760).
 */
#include "platform/ui/Camera.h"

#include "platform/ui/UIScreen.h"

namespace Engine {

Vector2 Camera::WorldToScreen(Vector2 world) {
  const Vector2 screen = UIScreen::Size();
  return Vector2{screen.x * 0.5f + world.x, screen.y * 0.5f - world.y};
}

Vector2 Camera::ScreenToWorld(Vector2 point) {
  const Vector2 screen = UIScreen::Size();
  return Vector2{point.x - screen.x * 0.5f, screen.y * 0.5f - point.y};
}

}  // namespace Engine
