// How the prize screens' popups open: the dimmer from clear to 0.8 black (0.3 s) and the window
// from nothing to its size (0.4 s, OutBack). Either may be null. Scaled time; main thread only.
#pragma once

namespace Engine {
class Image;
}

class PopIn {
 public:
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;

  static void Play(Engine::Image* black, Engine::Image* window, float windowScale = 1.f);
};
