// The edges of the screen that something other than the game covers (a banner ad today, a
// phone's notch or gesture bar later), in reference-canvas units, and the component that keeps a
// rectangle clear of them. The insets belong to the current world; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

struct ScreenInsets {
  float top = 0.f;
  float bottom = 0.f;
  bool operator==(const ScreenInsets&) const = default;
};

class SafeArea {
 public:
  static ScreenInsets Insets();
  // Negative or non-finite values count as 0.
  static void SetInsets(ScreenInsets insets);

  ScreenInsets insets;
};

// Shrinks its rectangle by the insets at the top and bottom, on top of its own layout, so a
// stretched form keeps its bottom-anchored buttons above a banner. It moves the rectangle by
// each change of the insets only (others may move it too) and gives the space back when disabled.
// Applied in LateUpdate, before drawing and hit tests.
class SafeAreaInset : public Component {
 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Apply(ScreenInsets insets);

  ScreenInsets _applied;
};

}  // namespace Engine
