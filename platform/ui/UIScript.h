// What a headless script runner needs from the UI: find a target the script names, the screen
// point at the centre of its rectangle, pointer presses and releases there (through the same
// PointerInput queue as a real pointer, so they are taken in the next frame's Input phase), and
// typing into an input field. A target with '/' is a path from a scene root; a bare name is the
// first active object of that name, depth first; "Class:Path" is the object at Path below the
// shown panel or form of that class (per-currency panels share their children's names), found
// through the class finder the game installs. Failures return false with a message; nothing
// throws. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

class UIScript {
 public:
  // The root object of the shown panel or form of a class, or null; the game installs it.
  using ShownClassFinder = std::function<GameObject*(std::string_view className)>;
  static void SetShownClassFinder(ShownClassFinder finder);

  // The active object the script means, or null with error set.
  static GameObject* FindTarget(std::string_view target, std::string& error);
  // The screen point (pixels, origin top left) at the centre of the object's rectangle; false
  // when it has no rectangle and is not under a canvas.
  static bool ScreenCenterOf(const GameObject& object, Vector2& screenPoint);
  // Queues a press (release == false) or release at the target's centre.
  static bool PointerAtTarget(std::string_view target, bool release, std::string& error);
  // Queues a press or release at a point of the 1080 x 1920 reference canvas, origin top left.
  static void PointerAtReference(float x, float y, bool release);
  static Vector2 ReferenceToScreen(Vector2 reference);
  // Focuses the input field on the target (or the first one below it) and types the text into
  // it at once, through the field's content type and character limit.
  static bool TypeInto(std::string_view target, std::string_view text, std::string& error);
};

}  // namespace Engine
