// What a window draws for the ad network stand-in, in reference-resolution units (1080 x 1920,
// y down): the full-screen test ad (its kind, the seconds left, and the close button, which
// pays only once the countdown has run out) and the banner strip at the top or bottom. A pure
// function of the stand-in's state; call it every frame and hand taps inside the close button
// to StandInAdNetwork::CloseShow(). Thread-safe.
#pragma once

#include "platform/engine/Math.h"
#include "platform/services/StandInAdNetwork.h"

#include <optional>
#include <string>

namespace Engine::Services {

struct AdOverlayView {
  std::string title;      // "Rewarded video" or "Interstitial"
  std::string countdown;  // whole seconds left, rounded up; "" once the ad has run out
  std::string closeLabel; // "Close" before the end (no reward), "Collect" after for a video
  Rect closeButton;
};

struct BannerStripView {
  std::string label;
  Rect strip;
};

class AdOverlay {
 public:
  static constexpr float Width = 1080.f;
  static constexpr float Height = 1920.f;
  static constexpr float BannerHeight = 160.f;

  static std::optional<AdOverlayView> FullScreen(const StandInAdNetwork& network);
  static std::optional<BannerStripView> Banner(const StandInAdNetwork& network);
  static bool HitsClose(const AdOverlayView& view, Vector2 point);
};

}  // namespace Engine::Services
